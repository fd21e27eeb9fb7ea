/*
 * Drives the focus performer against fake windows, a fake accessibility tree and a manual clock,
 * and checks where the cursor lands, what is asked to take focus and which calls are made. The
 * fixture holds the fakes and builds a new performer for each resolution, so a test sets up state,
 * calls resolve and then reads the logs. The cases follow a resolution from choosing a window,
 * through polling the focused element and searching or probing the tree, down to the fallbacks.
 * Expected points are desktop coordinates with y going up, while accessible areas are root pixels
 * with y going down.
 */
#include "Services/Accessibility/SystemActiveWindowFocusPerformer.h"

#include "fakes/FakeAccessibilityTree.h"
#include "fakes/FakeWindowSystem.h"
#include "fakes/ManualClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumaro;
using lumaro::testing::FakeAccessibilityTree;
using lumaro::testing::FakeWindowSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace lumaro {

// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in the namespace of
// the type it prints. An absent landing or cursor point is left out of the text.
static void PrintTo(const ActiveWindowFocusResolution& resolution, std::ostream* out)
{
    *out << "outcome " << int(resolution.outcome.kind());
    if (const auto landing = resolution.outcome.landing())
        *out << " landing " << int(*landing);
    if (const auto point = resolution.cursorPoint)
        *out << " at (" << point->x << ", " << point->y << ")";
}

}  // namespace lumaro

namespace focus_performer_test {

using Node = FakeAccessibilityTree::Node;
using Outcome = ActiveWindowFocusOutcome;
using Landing = ActiveWindowFocusLanding;
using Trigger = ActiveWindowFocusTrigger;

namespace {

constexpr std::int32_t process = 42;
constexpr WindowSystem::Window window = 7;
constexpr WindowSystem::Window otherWindow = 8;
// The main display is 1920 x 1080 at the root origin; the window's area in root pixels and its frame.
constexpr RootRect windowArea {200, 100, 800, 600};
// The same rectangle as windowArea with y measured upwards from the bottom of the display: 1080 -
// 100 - 600 = 380. Both have to change together, or the accessible window stops matching the
// frame.
const Rect windowFrame(200, 380, 800, 600);
const Point displayCentre {960, 540};
// The window's probe points in root pixels, first (600, 652): near the bottom edge.
constexpr RootRect nearBottomEdge {450, 620, 300, 60};
// Spans y 380 to 420, so the first probe at y 652 misses it and a later one has to hit it.
constexpr RootRect middle {500, 380, 200, 40};
// Under no probe point.
constexpr RootRect upperLeft {220, 170, 200, 24};
constexpr RootRect lowerLeft {220, 210, 100, 30};

// The area has to be convertible, as the result is dereferenced directly. For upperLeft, x = 220 +
// 100 = 320 and y = 1080 - 170 - 12 = 898.
Point centreOf(const RootRect& area)
{
    return DesktopCoordinates({0, 0, 1920, 1080}).toDesktop(area)->center();
}

Node field(const std::string& name, const RootRect& area)
{
    return {name, AccessibleRole::textField, area};
}
Node button(const std::string& name, const RootRect& area)
{
    return {name, AccessibleRole::other, area};
}
Node withStates(Node node, std::optional<AccessibleStates> states)
{
    node.states = states;
    return node;
}
Node refusingFocus(Node node)
{
    node.refusesFocus = true;
    return node;
}
Node accessibleWindow(const std::string& name, const RootRect& area, std::vector<Node> children)
{
    return {name, AccessibleRole::window, area, std::move(children)};
}
// The element at that depth below the window, inside groups that cover the window.
Node nestedAt(int depth, Node element)
{
    // Wraps from the inside out, so group1 ends up directly below the window. Depth 8 gives seven
    // groups around the element, and depth 1 returns the element unwrapped.
    for (int level = depth - 1; level > 0; --level) {
        element
            = Node("group" + std::to_string(level), AccessibleRole::group, windowArea, {std::move(element)});
    }
    return element;
}

ActiveWindowFocusResolution focusedElementAt(const RootRect& area)
{
    return {Outcome::focusedElement(), centreOf(area)};
}
ActiveWindowFocusResolution windowCentre()
{
    return {Outcome::windowCenterFallback(), windowFrame.center()};
}

class SystemActiveWindowFocusPerformerTest : public ::testing::Test {
public:
    SystemActiveWindowFocusPerformerTest()
    {
        windows->processes[process] = {window, {{window, WindowRole::normal}}};
        windows->windows[window].frame = windowFrame;
    }

    // The application's accessible tree: one window at the window's area with these elements.
    void useTree(std::vector<Node> elements, std::optional<std::string> focused = std::nullopt)
    {
        tree = std::make_shared<FakeAccessibilityTree>(
            process, std::vector {accessibleWindow("window", windowArea, std::move(elements))});
        tree->focused = std::move(focused);
    }

    static ActiveWindowFocusRequest request(Trigger trigger)
    {
        ActiveWindowFocusRequest request;
        request.trigger = trigger;
        request.processIdentifier = process;
        request.knownVisibleWindowFrame = windowFrame;
        if (trigger == Trigger::screenJump)
            request.screenFallbackPoint = displayCentre;
        return request;
    }

    ActiveWindowFocusResolution resolve(const ActiveWindowFocusRequest& request)
    {
        // The factories read the fixture's members when they are called, so a test may swap
        // windows or tree between resolutions. The configuration is passed anew as well, which
        // lets a test change it midway.
        SystemActiveWindowFocusPerformer performer(
            configuration, [this](std::chrono::milliseconds) { return windows; },
            [this](std::chrono::milliseconds, std::stop_token) { return tree; }, sharedClock);
        return performer.resolve(request, stop.get_token());
    }
    ActiveWindowFocusResolution resolve(Trigger trigger = Trigger::screenJump)
    {
        return resolve(request(trigger));
    }

    SystemActiveWindowFocusPerformer::Configuration configuration;
    std::shared_ptr<FakeWindowSystem> windows = std::make_shared<FakeWindowSystem>();
    // A tree without windows offers no element to land on, so tests that keep it exercise the
    // choice of window and the fallbacks alone.
    std::shared_ptr<FakeAccessibilityTree> tree
        = std::make_shared<FakeAccessibilityTree>(process, std::vector<Node> {});
    std::shared_ptr<ManualClock> sharedClock = std::make_shared<ManualClock>();
    // Refers to the object the performer shares, so clock = {} resets that object in place. It has
    // to be declared after sharedClock, as members are initialised in declaration order.
    ManualClock& clock = *sharedClock;
    std::stop_source stop;
};

}  // namespace

// The search stops at depth 8, so a field at depth 9 is reached just when a probe point lies on
// it. A probe may hit a child: the static text spans (600, 652), yet the text area around it gets
// the focus. The field at {900, 650, 300, 24} has its centre at x = 1050, past the window's right
// edge at 1000, so its focus is ignored.
TEST_F(SystemActiveWindowFocusPerformerTest, LandsOnTheControlThatShouldReceiveTyping)
{
    const struct {
        const char* name;
        std::vector<Node> elements;
        std::optional<std::string> focused;
        ActiveWindowFocusResolution expected;
        // The focus requests expected in the log. An element that already holds focus is accepted
        // without one, while a field found by search or probe has to be asked. A refused request
        // shows up too: the refusing field is tried first, then the focused button is taken.
        std::vector<std::string> grabs;
    } cases[] = {
        {"a focused field inside the window", {field("field", upperLeft)}, "field",
            focusedElementAt(upperLeft), {}},
        {"a focused field centred outside the window", {field("field", {900, 650, 300, 24})}, "field",
            windowCentre(), {}},
        {"only a container focused", {Node("panel", AccessibleRole::group, upperLeft)}, "panel",
            windowCentre(), {}},
        {"a field at depth 8, the deepest the search examines", {nestedAt(8, field("field", upperLeft))},
            std::nullopt, focusedElementAt(upperLeft), {"grabFocus field"}},
        {"a field at depth 9 under no probe point", {nestedAt(9, field("field", upperLeft))}, std::nullopt,
            windowCentre(), {}},
        {"a field at depth 9 under a probe point", {nestedAt(9, field("field", middle))}, std::nullopt,
            focusedElementAt(middle), {"grabFocus field"}},
        {"static text inside a text area under a probe point",
            {nestedAt(9,
                Node("textArea", AccessibleRole::textArea, nearBottomEdge,
                    {Node("text", AccessibleRole::other, RootRect {460, 630, 280, 40})}))},
            std::nullopt, focusedElementAt(nearBottomEdge), {"grabFocus textArea"}},
        {"a probed field that refuses focus, with a focused button",
            {nestedAt(9, refusingFocus(field("field", nearBottomEdge))), button("button", lowerLeft)},
            "button", focusedElementAt(lowerLeft), {"grabFocus field"}},
        {"a focused button and no editable input", {button("button", lowerLeft)}, "button",
            focusedElementAt(lowerLeft), {}},
        {"a disabled field and a hidden one",
            {withStates(field("disabled", upperLeft), AccessibleStates {false, false, false}),
                withStates(field("hidden", middle), AccessibleStates {true, true, false})},
            std::nullopt, windowCentre(), {}},
        {"a field one pixel wide", {field("field", {220, 170, 1, 24})}, "field", windowCentre(), {}},
        {"a field whose states cannot be read", {withStates(field("field", upperLeft), std::nullopt)},
            std::nullopt, focusedElementAt(upperLeft), {"grabFocus field"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        clock = {};
        useTree(item.elements, item.focused);

        EXPECT_EQ(resolve(), item.expected);
        EXPECT_EQ(tree->callsOf("grabFocus"), item.grabs);
    }
}

TEST_F(SystemActiveWindowFocusPerformerTest, AnApplicationWithoutAnAccessibleTreeGetsTheWindowCentre)
{
    useTree({field("field", upperLeft)}, "field");
    // The tree still holds a focused field that would win if it were consulted. Clearing this flag
    // is what makes the application count as having no tree.
    tree->isRegistered = false;

    EXPECT_EQ(resolve(), windowCentre());
    EXPECT_THAT(tree->callsOf("elementAt"), IsEmpty());
}

// The dialog is listed first, so taking the first accessible window, or one that merely lies
// within the frame, would land on dialogField.
TEST_F(SystemActiveWindowFocusPerformerTest, SearchesTheAccessibleWindowThatMatchesTheWindowFrame)
{
    // A dialog's accessible window lies inside the main window's frame; the main window is the one chosen.
    tree = std::make_shared<FakeAccessibilityTree>(process,
        std::vector {
            accessibleWindow("dialog", {400, 250, 300, 200}, {field("dialogField", {420, 270, 200, 24})}),
            accessibleWindow("window", windowArea, {field("field", upperLeft)})});

    EXPECT_EQ(resolve(), focusedElementAt(upperLeft));

    // An accessible window elsewhere is another window: its tree is not searched.
    tree = std::make_shared<FakeAccessibilityTree>(
        process, std::vector {accessibleWindow("elsewhere", {1100, 100, 600, 400}, {})});
    EXPECT_EQ(resolve(), windowCentre());
    EXPECT_THAT(tree->callsOf("children"), IsEmpty());
}

// Pins the order of the fallbacks. A screen jump takes its screen point first and the known
// frame's centre second; a window move and the App Finder take the known centre; the App Finder
// without a known frame leaves the cursor where it is.
TEST_F(SystemActiveWindowFocusPerformerTest, WithoutAUsableWindowFallsBackByTrigger)
{
    const ActiveWindowFocusResolution cursorUnchanged {Outcome::cursorUnchanged(), std::nullopt};
    const ActiveWindowFocusResolution knownCentre {Outcome::windowCenterFallback(), windowFrame.center()};
    auto withoutKnownFrame = request(Trigger::appFinder);
    withoutKnownFrame.knownVisibleWindowFrame.reset();
    auto jumpWithoutFallback = request(Trigger::screenJump);
    jumpWithoutFallback.screenFallbackPoint.reset();
    const struct {
        const char* name;
        ActiveWindowFocusRequest request;
        ActiveWindowFocusResolution expected;
    } cases[] = {
        {"screen jump", request(Trigger::screenJump), {Outcome::screenCenterFallback(), displayCentre}},
        {"screen jump without a fallback point", jumpWithoutFallback, knownCentre},
        {"window move", request(Trigger::windowMove), knownCentre},
        {"App Finder with a known frame", request(Trigger::appFinder), knownCentre},
        {"App Finder without one", withoutKnownFrame, cursorUnchanged},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        windows->processes.clear();
        EXPECT_EQ(resolve(item.request), item.expected) << "no window";

        // Puts the window back and empties the log, so that the fallback below can come from the
        // stop request alone.
        windows->processes[process] = {window, {{window, WindowRole::normal}}};
        windows->calls.clear();
        stop.request_stop();
        EXPECT_EQ(resolve(item.request), item.expected) << "cancelled before it starts";
        EXPECT_THAT(windows->calls, IsEmpty());
        // A stop request cannot be withdrawn, so the next case needs a new stop source.
        stop = {};
    }
}

TEST_F(SystemActiveWindowFocusPerformerTest, ChoosesTheWindowNearestToTheKnownFrame)
{
    // near lies 50 to the right of the known frame at x = 200, and mirrored 50 to its left with
    // the same size, which makes a tie. far differs in both position and size.
    const Rect near(250, 380, 800, 600);
    const Rect far(1200, 100, 400, 300);
    const Rect mirrored(150, 380, 800, 600);
    // An unreadable frame has a different effect by trigger. A screen jump passes over that
    // window, whereas the App Finder stays with the first window and uses the known frame, even
    // though the second one is readable.
    const struct {
        const char* name;
        Trigger trigger;
        std::optional<Rect> first;
        std::optional<Rect> second;
        ActiveWindowFocusResolution expected;
    } cases[] = {
        {"the nearer one", Trigger::windowMove, far, near, {Outcome::windowCenterFallback(), near.center()}},
        {"of equal distances the first", Trigger::screenJump, mirrored, near,
            {Outcome::windowCenterFallback(), mirrored.center()}},
        {"one whose frame cannot be read is skipped", Trigger::screenJump, std::nullopt, far,
            {Outcome::windowCenterFallback(), far.center()}},
        {"none readable: the no-window rule", Trigger::screenJump, std::nullopt, std::nullopt,
            {Outcome::screenCenterFallback(), displayCentre}},
        {"the App Finder takes the first", Trigger::appFinder, far, near,
            {Outcome::windowCenterFallback(), far.center()}},
        {"the App Finder with an unreadable first window searches the known frame", Trigger::appFinder,
            std::nullopt, near, {Outcome::windowCenterFallback(), windowFrame.center()}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        windows->processes[process]
            = {window, {{window, WindowRole::normal}, {otherWindow, WindowRole::normal}}};
        windows->windows[window].frame = item.first;
        windows->windows[otherWindow].frame = item.second;

        EXPECT_EQ(resolve(item.trigger), item.expected);
    }
}

TEST_F(
    SystemActiveWindowFocusPerformerTest, TheAppFinderRestoresAMinimizedWindowOntoTheDisplayUnderThePointer)
{
    const Rect visibleFrame(1920, 56, 1280, 1000);
    // The window keeps its 800 x 600 size and is centred in visibleFrame: x = 1920 + (1280 - 800)
    // / 2 = 2160 and y = 56 + (1000 - 600) / 2 = 256.
    const Rect fitted(2160, 256, 800, 600);
    // The fitted window in root pixels, and a field inside it.
    const RootRect fittedField {2180, 300, 200, 24};
    // writes is the exact sequence of window changes. setTopLeft names the top edge in desktop
    // coordinates, 256 + 600 = 856, which is root y 1080 - 856 = 224 for the accessible window.
    // Restore and raise come a second time after the fit. If the window does not reappear, the
    // sequence ends early and the cursor stays put.
    const struct {
        const char* name;
        std::function<void(SystemActiveWindowFocusPerformerTest&)> arrange;
        bool hasTargetVisibleFrame;
        ActiveWindowFocusResolution expected;
        std::vector<std::string> writes;
    } cases[] = {
        {"restored and fitted", [](auto&) {}, true,
            {Outcome::restoredToCursorDisplay(Landing::windowCenter), fitted.center()},
            {"restore", "raise", "setSize 800x600", "setTopLeft 2160,856", "restore", "raise"}},
        {"restored and fitted, with a focused field there",
            [&](auto& test) {
                test.tree = std::make_shared<FakeAccessibilityTree>(process,
                    std::vector {
                        accessibleWindow("window", {2160, 224, 800, 600}, {field("field", fittedField)})});
                test.tree->focused = "field";
            },
            true, {Outcome::restoredToCursorDisplay(Landing::focusedElement), centreOf(fittedField)},
            {"restore", "raise", "setSize 800x600", "setTopLeft 2160,856", "restore", "raise"}},
        {"a fit whose move fails leaves the window where it reappeared",
            [](auto& test) { test.windows->failingWrites = {"setTopLeft"}; }, true, windowCentre(),
            {"restore", "raise", "setSize 800x600", "setTopLeft 2160,856", "restore", "raise"}},
        {"a fit whose resize fails still moves the window, but does not count as fitted",
            [](auto& test) { test.windows->failingWrites = {"setSize"}; }, true,
            {Outcome::windowCenterFallback(), fitted.center()},
            {"restore", "raise", "setSize 800x600", "setTopLeft 2160,856", "restore", "raise"}},
        {"without a display under the pointer", [](auto&) {}, false, windowCentre(),
            {"restore", "raise", "restore", "raise"}},
        {"a restore that never happens",
            [](auto& test) { test.windows->windows[window].ignoresMinimize = true; }, true,
            {Outcome::cursorUnchanged(), std::nullopt}, {"restore", "raise"}},
        {"a restore that is refused", [](auto& test) { test.windows->failingWrites = {"restore"}; }, true,
            {Outcome::cursorUnchanged(), std::nullopt}, {"restore"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        windows = std::make_shared<FakeWindowSystem>();
        windows->processes[process] = {std::nullopt, {{window, WindowRole::normal}}};
        windows->windows[window].frame = windowFrame;
        windows->windows[window].minimized = true;
        tree = std::make_shared<FakeAccessibilityTree>(process, std::vector<Node> {});
        clock = {};
        // Has to follow the resets above, which would otherwise undo its changes.
        item.arrange(*this);
        auto finderRequest = request(Trigger::appFinder);
        if (item.hasTargetVisibleFrame)
            finderRequest.targetVisibleFrame = visibleFrame;

        // After a failed resize the window still stands at the fitted place, so the cursor goes to
        // fitted.center(), but the outcome is a plain window centre. After a failed move the old
        // centre is used.
        EXPECT_EQ(resolve(finderRequest), item.expected);
        EXPECT_EQ(windows->writes(), item.writes);
    }
}

// In contrast to the App Finder, these triggers attempt neither a restore nor a fit, and they
// still land on the window centre.
TEST_F(SystemActiveWindowFocusPerformerTest, AMinimizedWindowIsOnlyRaisedForOtherTriggers)
{
    windows->windows[window].minimized = true;
    for (const Trigger trigger : {Trigger::screenJump, Trigger::windowMove}) {
        windows->calls.clear();
        EXPECT_EQ(resolve(trigger), windowCentre());
        EXPECT_THAT(windows->writes(), ElementsAre("raise"));
    }
}

TEST_F(SystemActiveWindowFocusPerformerTest, AFocusedFieldIsAcceptedOnceThreePollsInARowSeeItAtTheSameFrame)
{
    const RootRect moved {221, 170, 200, 24};
    const struct {
        const char* name;
        // What each read of the focused element sees, from the first: the field where it is, moved by one
        // pixel, or nothing focused.
        std::vector<std::optional<RootRect>> reads;
        // One sleep separates two polls, so n polls make n - 1 sleeps. In the moving case reads 3,
        // 4 and 5 agree, giving five polls and 4 sleeps. A poll without focus starts the count
        // again, so there reads 4, 5 and 6 are needed, giving 5 sleeps.
        std::size_t sleeps;
    } cases[] = {
        {"still from the start", {}, 2},
        {"moving for three polls", {upperLeft, moved, upperLeft}, 4},
        {"focused, then not for one poll", {upperLeft, upperLeft, std::nullopt}, 5},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        useTree({field("field", upperLeft)}, "field");
        clock = {};
        std::size_t read = 0;
        // Runs before the fake answers, so the state set here is what the read returns. Reads past
        // the end of the list see the field at upperLeft.
        tree->onCall = [&](const std::string& call) {
            if (call != "focusedElement")
                return;
            const auto area = read < item.reads.size() ? item.reads[read] : upperLeft;
            ++read;
            tree->focused = area ? std::optional<std::string>("field") : std::nullopt;
            tree->node("field").extents = area.value_or(upperLeft);
        };

        EXPECT_EQ(resolve(), focusedElementAt(upperLeft));
        EXPECT_EQ(clock.sleeps.size(), item.sleeps);
        EXPECT_THAT(tree->callsOf("grabFocus"), IsEmpty());
    }
}

TEST_F(SystemActiveWindowFocusPerformerTest, AFocusedControlThatKeepsMovingIsNeverAccepted)
{
    useTree({button("button", lowerLeft)}, "button");
    // Shifts the button by one pixel at each read, so the run of equal frames starts over at each
    // poll and cannot reach three.
    tree->onCall = [&](const std::string& call) {
        if (call == "focusedElement")
            ++tree->node("button").extents->x;
    };

    EXPECT_EQ(resolve(), windowCentre());
}

TEST_F(SystemActiveWindowFocusPerformerTest,
    TheSecondSettleLoopLandsOnAFocusedButtonOnlyWhenTheDeadlineLeavesTimeForIt)
{
    // A focused button is left to the second settle loop. With 0.4 s, its three polls would end at
    // 0.35 + 2 x 0.03 = 0.41 s, just too late; with 0.3 s the deadline passes during the first
    // loop.
    const struct {
        double operationTimeout;
        ActiveWindowFocusResolution expected;
    } cases[] = {
        {0.9, focusedElementAt(lowerLeft)},
        // The first loop takes 0.35 s; three polls need two more sleeps of 0.03 s.
        {0.4, windowCentre()},
        {0.3, windowCentre()},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.operationTimeout);
        useTree({button("button", lowerLeft)}, "button");
        clock = {};
        configuration.operationTimeout = item.operationTimeout;

        EXPECT_EQ(resolve(), item.expected);
        // The deadline may be overrun by one poll interval at most, as a sleep begun before it can
        // end after it.
        EXPECT_LE(clock.now().time_since_epoch(), clockDuration(item.operationTimeout + 0.03));
    }
}

TEST_F(SystemActiveWindowFocusPerformerTest, ACancelledResolutionEndsOnTheWindowCentreWithoutFocusingAnything)
{
    useTree({button("button", lowerLeft), nestedAt(9, field("field", middle))}, "button");
    // Stops during the first sleep, when the window is already chosen. That is why the result is
    // the window centre and not the screen point that a stop before the start gives.
    clock.onSleep = [this] { stop.request_stop(); };

    EXPECT_EQ(resolve(), windowCentre());
    EXPECT_EQ(clock.sleeps.size(), 1u);
    EXPECT_THAT(tree->callsOf("children"), IsEmpty());
    EXPECT_THAT(tree->callsOf("elementAt"), IsEmpty());
    EXPECT_THAT(tree->callsOf("grabFocus"), IsEmpty());
}

TEST_F(SystemActiveWindowFocusPerformerTest, TheSearchExaminesAtMostTheNodeLimit)
{
    // The window and 239 empty groups come first: the field is the 241st element.
    std::vector<Node> elements;
    for (int index = 0; index < 239; ++index)
        elements.emplace_back("group" + std::to_string(index), AccessibleRole::group);
    elements.push_back(field("field", upperLeft));
    useTree(elements);
    EXPECT_EQ(resolve(), windowCentre());
    // The window and its children fill the limit: nothing below them is asked for.
    EXPECT_THAT(tree->callsOf("children"), ElementsAre("children window"));

    // One more than the 240 elements before the field, which is just enough to reach it.
    configuration.maximumTraversalNodes = 241;
    EXPECT_EQ(resolve(), focusedElementAt(upperLeft));
}

// Checks the calls as well as the landing: elements are read in batches, so a change that reads
// them one by one fails here even if the cursor still lands in the right place.
TEST_F(SystemActiveWindowFocusPerformerTest, ReadsALevelOfTheTreeAndAWalkUpFromAProbeAtOnce)
{
    // The search finds the field two levels down; the probe near the bottom edge hits the text deep in a text
    // area the search does not reach.
    const auto group = [](const std::string& name, std::vector<Node> children) {
        return Node(name, AccessibleRole::group, windowArea, std::move(children));
    };
    useTree({group("left", {button("ok", lowerLeft)}), group("right", {field("field", upperLeft)})});
    EXPECT_EQ(resolve(), focusedElementAt(upperLeft));
    // Three levels take three reads. Children are asked for twice, since the field is found on the
    // third level before the search goes deeper.
    EXPECT_THAT(tree->callsOf("inputFacts"),
        ElementsAre("inputFacts window", "inputFacts left,right", "inputFacts ok,field"));
    EXPECT_THAT(tree->callsOf("children"), ElementsAre("children window", "children left,right"));

    useTree({nestedAt(9,
        Node("textArea", AccessibleRole::textArea, nearBottomEdge,
            {Node("text", AccessibleRole::other, RootRect {460, 630, 280, 40})}))});
    EXPECT_EQ(resolve(), focusedElementAt(nearBottomEdge));
    // The walk starts at the text and goes through the text area and eight groups up to the
    // application, twelve elements in one call. The last call alone is checked, as the search made
    // its own reads before it.
    EXPECT_EQ(tree->callsOf("inputFacts").back(),
        "inputFacts "
        "text,textArea,group8,group7,group6,group5,group4,group3,group2,group1,window,application");
}

}  // namespace focus_performer_test
