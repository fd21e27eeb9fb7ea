/*
 * Drives a cursor mover over three displays in a row and checks what each jump returns, publishes
 * and calls. A jump looks up its target, then either warps to the centre or hands the frontmost
 * window to a coordinator, whose completion publishes a second result. The fixture owns fakes for
 * the cursor, windows, screens and settings, and its callbacks count or record rings and prompts.
 * Since start builds the manager and the mover from stored preferences, records must be passed to
 * it before a jump. The choice of a directional target is also tested alone, without the fixture.
 */
#include "Services/Displays/CursorMover.h"

#include "Services/Displays/ScreenManager.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeActiveWindowFocusing.h"
#include "fakes/FakeCursorController.h"
#include "fakes/FakeScreenProvider.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/FakeWindowLocator.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lumaro;
using namespace lumaro::cursor_move;
using lumaro::testing::FakeActiveWindowFocusing;
using lumaro::testing::FakeCursorController;
using lumaro::testing::FakeScreenProvider;
using lumaro::testing::FakeUserDefaults;
using lumaro::testing::FakeWindowLocator;

namespace {

// The visible frame is 10 lower than the frame, so a test can tell which of the two was handed on.
DisplayInfo makeDisplay(std::uint32_t id, Rect frame, std::optional<int> number = std::nullopt)
{
    DisplayInfo display;
    display.displayID = id;
    display.frame = frame;
    display.visibleFrame = Rect(frame.x, frame.y, frame.w, frame.h - 10);
    display.assignedIndex = number;
    return display;
}

// Three 100 x 100 displays side by side, identifiers 1, 2, 3 from the left, numbered 1, 2, 3 unless a
// record says otherwise. Their centres are (50, 50), (150, 50) and (250, 50).
const std::vector<DisplayInfo> row = {makeDisplay(1, Rect(0, 0, 100, 100)),
    makeDisplay(2, Rect(100, 0, 100, 100)), makeDisplay(3, Rect(200, 0, 100, 100))};

// Neither numbered nor managed: such a display can be reached by its identifier, but not by a
// number or a direction.
DisplayPreference unmanaged(std::uint32_t id)
{
    return {id, std::nullopt, std::nullopt, false, JumpPoint::screenCenter};
}

// A managed display on which a jump should land on the active window's focus and not on the
// centre.
DisplayPreference focusLanding(std::uint32_t id, int number)
{
    return {id, std::nullopt, number, true, JumpPoint::activeWindowFocus};
}

class CursorMoverTest : public ::testing::Test {
protected:
    // Can be called again within a test to begin with other records. The preferences are stored
    // before the manager is built, so that it already finds them.
    void start(const std::vector<DisplayPreference>& records = {}, bool withCoordinator = true)
    {
        DisplayPreferenceMap map;
        // Preferences are keyed by the display identifier in decimal, "3" for display 3.
        for (const DisplayPreference& record : records)
            map.insert_or_assign(QString::number(record.displayID), record);
        store.setDisplayPreferences(map);
        provider.displays = row;
        manager = std::make_unique<ScreenManager>(provider, store, 8);
        mover = std::make_unique<CursorMover>(
            *manager, cursor, windows, withCoordinator ? &coordinator : nullptr,
            [this] { return permissionGranted; }, [this] { ++permissionPrompts; },
            [this](Point point) { rings.push_back(point); }, [this] { ++boundaryRings; });
        // No context object is given, so this connection lasts as long as the mover that sends the
        // signal, and a new mover needs a new one.
        QObject::connect(mover.get(), &CursorMover::lastResultChanged,
            [this](const CursorMoveResult& result) { published.push_back(result); });
    }

    FakeUserDefaults defaults;
    SettingsStore store {defaults};
    FakeScreenProvider provider;
    FakeCursorController cursor;
    FakeWindowLocator windows;
    FakeActiveWindowFocusing coordinator;
    // Members are destroyed in reverse order, so the mover goes before the manager and the fakes
    // it was built on.
    std::unique_ptr<ScreenManager> manager;
    std::unique_ptr<CursorMover> mover;

    bool permissionGranted = true;
    int permissionPrompts = 0;
    int boundaryRings = 0;
    std::vector<Point> rings;
    std::vector<CursorMoveResult> published;
};

TEST_F(CursorMoverTest, JumpsPublishAndReturnTheirOutcomeAndCallTheRightClosures)
{
    // The defaults mean that nothing happened, so a row names just the effects it expects, and any
    // other warp, ring, prompt or cancel fails it.
    struct Case {
        const char* name;
        std::vector<DisplayPreference> records {};
        Point pointer {};
        bool permission = true;
        bool warpSucceeds = true;
        // Holds the call itself, so that jumps by number, by identifier and by direction share one
        // table.
        std::function<CursorMoveResult(CursorMover&)> jump;
        CursorMoveResult expected;
        std::vector<Point> warps {};
        std::vector<Point> rings {};
        int boundaryRings = 0;
        int prompts = 0;
        int cancels = 0;
    };
    const auto toScreen = [](int n) { return [n](CursorMover& m) { return m.moveToScreen(n); }; };
    const auto toDisplay = [](const char* id) {
        return [id](CursorMover& m) { return m.moveToDisplay(QString::fromLatin1(id)); };
    };
    const auto toward
        = [](ScreenDirection d) { return [d](CursorMover& m) { return m.moveToDirectionalScreen(d); }; };
    const Point a {50, 50}, b {150, 50}, c {250, 50};
    const auto left = ScreenDirection::left;
    const auto right = ScreenDirection::right;

    // A jump that finds its display cancels earlier focus work, even when the warp then fails or
    // the permission is missing; one without a target leaves it alone. Numbers count managed
    // displays from the left: with display 2 unmanaged, display 3 holds number 2, hence Moved {3,
    // 2, c}. A frame includes its left edge but not its right, so a pointer at x = 100 is on
    // display 2 and its left neighbour is display 1. The boundary ring needs a known current
    // display, so a pointer at x = -1 gets none.
    const Case cases[] = {
        {.name = "centre landing",
            .jump = toScreen(1),
            .expected = Moved {1, 1, a},
            .warps = {a},
            .rings = {a},
            .cancels = 1},
        {.name = "jump to the display under the pointer",
            .pointer = a,
            .jump = toScreen(1),
            .expected = Moved {1, 1, a},
            .warps = {a},
            .rings = {a},
            .cancels = 1},
        {.name = "no display holds the number", .jump = toScreen(5), .expected = ScreenUnavailable {5}},
        {.name = "unmanaged display has no number",
            .records = {unmanaged(3)},
            .jump = toScreen(3),
            .expected = ScreenUnavailable {3}},
        {.name = "test jump to an unnumbered display",
            .records = {unmanaged(3)},
            .jump = toDisplay("3"),
            .expected = Moved {3, std::nullopt, c},
            .warps = {c},
            .rings = {c},
            .cancels = 1},
        {.name = "unknown identifier",
            .jump = toDisplay("42"),
            .expected = DisplayUnavailable {QStringLiteral("42")}},
        {.name = "warp failed",
            .warpSucceeds = false,
            .jump = toScreen(2),
            .expected = MovementFailed {2},
            .warps = {b},
            .cancels = 1},
        {.name = "right to the neighbour",
            .pointer = a,
            .jump = toward(right),
            .expected = Moved {2, 2, b},
            .warps = {b},
            .rings = {b},
            .cancels = 1},
        {.name = "nothing to the left",
            .pointer = a,
            .jump = toward(left),
            .expected = NoDirectionalTarget {left},
            .boundaryRings = 1},
        {.name = "single managed display",
            .records = {unmanaged(2), unmanaged(3)},
            .pointer = a,
            .jump = toward(right),
            .expected = SingleManagedDisplay {},
            .boundaryRings = 1},
        {.name = "pointer on no display",
            .pointer = {-1, 50},
            .jump = toward(right),
            .expected = CurrentDisplayUnavailable {}},
        {.name = "maximum edge belongs to the next display",
            .pointer = {100, 50},
            .jump = toward(left),
            .expected = Moved {1, 1, a},
            .warps = {a},
            .rings = {a},
            .cancels = 1},
        {.name = "from an unnumbered display to the left",
            .records = {unmanaged(2)},
            .pointer = b,
            .jump = toward(left),
            .expected = Moved {1, 1, a},
            .warps = {a},
            .rings = {a},
            .cancels = 1},
        {.name = "from an unnumbered display to the right",
            .records = {unmanaged(2)},
            .pointer = b,
            .jump = toward(right),
            .expected = Moved {3, 2, c},
            .warps = {c},
            .rings = {c},
            .cancels = 1},
        {.name = "focus landing without permission",
            .records = {focusLanding(2, 2)},
            .permission = false,
            .jump = toScreen(2),
            .expected = PermissionRequired {2},
            .prompts = 1,
            .cancels = 1},
        {.name = "focus landing with no window",
            .records = {focusLanding(2, 2)},
            .jump = toScreen(2),
            .expected = Moved {2, 2, b},
            .warps = {b},
            .rings = {b},
            .cancels = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes are assigned in place and not replaced, so their addresses stay valid for
        // whatever was built on them.
        cursor = FakeCursorController {};
        cursor.position = c.pointer;
        cursor.warpSucceeds = c.warpSucceeds;
        coordinator = FakeActiveWindowFocusing {};
        permissionGranted = c.permission;
        permissionPrompts = boundaryRings = 0;
        // The callbacks append to these vectors for the whole test, so what an earlier row
        // recorded has to go.
        rings.clear();
        published.clear();
        start(c.records);

        EXPECT_EQ(c.jump(*mover), c.expected);
        // Compares the whole list, so a jump that published twice or not at all would fail.
        EXPECT_EQ(published, std::vector {c.expected});
        EXPECT_EQ(mover->lastResult(), c.expected);
        EXPECT_EQ(cursor.warps, c.warps);
        EXPECT_EQ(rings, c.rings);
        EXPECT_EQ(boundaryRings, c.boundaryRings);
        EXPECT_EQ(permissionPrompts, c.prompts);
        EXPECT_EQ(coordinator.cancelCount, c.cancels);
        // No row gets as far as the coordinator: the two focus landings stop at the missing
        // permission and at the missing window.
        EXPECT_TRUE(coordinator.requests.empty());
    }
}

TEST_F(CursorMoverTest, NothingIsPublishedBeforeTheFirstJump)
{
    start();
    EXPECT_EQ(mover->lastResult(), std::nullopt);
}

TEST_F(CursorMoverTest, CanMoveAnswersWithoutPublishingOrCallingBack)
{
    cursor.position = {10, 10};
    // Display 3 loses its number, which leaves two managed displays, 1 and 2, with the pointer on
    // display 1.
    start({unmanaged(3)});

    EXPECT_TRUE(mover->canMoveToScreen(2));
    EXPECT_FALSE(mover->canMoveToScreen(3));
    EXPECT_TRUE(mover->canMoveIn(ScreenDirection::right));
    EXPECT_FALSE(mover->canMoveIn(ScreenDirection::left));
    EXPECT_FALSE(mover->canMoveIn(ScreenDirection::up));

    // Moved after the mover was built: the answer follows the pointer's position at the time of
    // the call, and this one is on no display.
    cursor.position = {-10, 10};
    EXPECT_FALSE(mover->canMoveIn(ScreenDirection::right));

    // The old mover goes first, because start replaces the manager before it replaces the mover.
    mover.reset();
    start({unmanaged(2), unmanaged(3)});
    cursor.position = {10, 10};
    // Display 1 is the only managed one left, so there is nowhere to go although displays 2 and 3
    // still lie to the right.
    EXPECT_FALSE(mover->canMoveIn(ScreenDirection::right));

    // Covers all the questions above, those answered with no included: unlike a jump, asking must
    // not ring or publish.
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(boundaryRings, 0);
    EXPECT_TRUE(cursor.warps.empty());
}

TEST(CursorMoverDirectionalTargetTest, PicksTheNearestCentreOnThatSideWithNumberTies)
{
    // The current display's centre is (50, 50); upRight and downRight are equally far to the right.
    const DisplayInfo current = makeDisplay(10, Rect(0, 0, 100, 100), 1);
    // Its centre is (150, 100) and that of downRight is (150, 0). Both are 100 to the right and 50
    // off the level, so the distances tie and the numbers decide.
    const auto upRight
        = [](std::uint32_t id, std::optional<int> n) { return makeDisplay(id, Rect(100, 50, 100, 100), n); };
    const auto downRight
        = [](std::uint32_t id, std::optional<int> n) { return makeDisplay(id, Rect(100, -50, 100, 100), n); };
    struct Case {
        const char* name;
        ScreenDirection direction;
        std::vector<DisplayInfo> candidates;
        // The identifier of the display to be chosen, or empty when no candidate qualifies.
        std::optional<std::uint32_t> target;
    };
    const auto right = ScreenDirection::right;
    // A candidate qualifies when its centre lies strictly on the asked side, however far off to
    // the other axis, and the shortest distance between centres wins. In the diagonal row the
    // centres (350, 50) and (150, 150) are 300 and about 141 away from (50, 50), so display 2 is
    // taken. The y axis grows upwards: the display at y = 100 is the one found by "up". The
    // current display is recognised by its identifier, 10, even when its frame differs.
    const Case cases[] = {
        {"tie: lower number wins over earlier", right, {upRight(1, 3), downRight(2, 2)}, 2},
        {"tie: earlier lower number stays", right, {upRight(1, 2), downRight(2, 3)}, 1},
        {"tie: numbered beats unnumbered", right, {upRight(1, std::nullopt), downRight(2, 5)}, 2},
        {"tie: unnumbered never replaces numbered", right, {upRight(1, 5), downRight(2, std::nullopt)}, 1},
        {"tie: of two unnumbered the earlier", right, {upRight(1, std::nullopt), downRight(2, std::nullopt)},
            1},
        {"nearer diagonal beats farther straight", right,
            {makeDisplay(1, Rect(300, 0, 100, 100), 2), makeDisplay(2, Rect(100, 100, 100, 100), 3)}, 2},
        {"far off to the side still counts", right, {makeDisplay(1, Rect(100, 5000, 100, 100), 2)}, 1},
        {"the current display itself is skipped", right, {makeDisplay(10, Rect(300, 0, 100, 100), 1)},
            std::nullopt},
        {"centre level with the current one is not to the right", right,
            {makeDisplay(1, Rect(0, 100, 100, 100), 2)}, std::nullopt},
        {"up", ScreenDirection::up,
            {makeDisplay(1, Rect(0, -100, 100, 100), 2), makeDisplay(2, Rect(0, 100, 100, 100), 3)}, 2},
        {"down", ScreenDirection::down,
            {makeDisplay(1, Rect(0, 100, 100, 100), 2), makeDisplay(2, Rect(0, -100, 100, 100), 3)}, 2},
        {"left", ScreenDirection::left, {upRight(1, 2), makeDisplay(2, Rect(-100, 0, 100, 100), 3)}, 2},
        {"no candidates", ScreenDirection::left, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = CursorMover::directionalTarget(current, c.direction, c.candidates);
        // Reduced to the identifier, so that a missing target compares as an empty optional and is
        // not dereferenced.
        EXPECT_EQ(target ? std::optional(target->displayID) : std::nullopt, c.target);
    }
}

// Adds what a focus landing needs: a window on display 2 and a preference that asks for it. The
// permission is granted by default.
class CursorMoverFocusTest : public CursorMoverTest {
protected:
    void SetUp() override
    {
        windows.windows[2] = window;
        start({focusLanding(2, 2)});
    }

    // The frame spans x from 120 to 170, which lies inside display 2 with its range from 100 to
    // 200.
    const ActiveWindowTarget window {4242, Rect(120, 10, 50, 40)};
    const Point centre {150, 50};
};

TEST_F(CursorMoverFocusTest, HandsTheCoordinatorTheFrontmostWindowAndTheDisplay)
{
    EXPECT_EQ(mover->moveToScreen(2), CursorMoveResult(Focusing {2, 2}));

    // The request carries the window's frame, then the display's full frame and its visible one,
    // 100 and 90 high, and last the display's centre. Swapping the two display frames would fail
    // here.
    const ActiveWindowFocusRequest expected {ActiveWindowFocusTrigger::screenJump, 4242, window.frame,
        Rect(100, 0, 100, 100), Rect(100, 0, 100, 90), centre};
    EXPECT_EQ(coordinator.requests, std::vector {expected});
    EXPECT_EQ(published, (std::vector<CursorMoveResult> {Focusing {2, 2}}));
    // Unlike a landing on the centre, a handover does not cancel first; the coordinator just
    // receives the new request.
    EXPECT_EQ(coordinator.cancelCount, 0);
    EXPECT_TRUE(cursor.warps.empty());
}

// The first result says that focusing has begun and the second how it ended, so one jump publishes
// twice.
TEST_F(CursorMoverFocusTest, CompletionPublishesTheFocusedPointOrFallsBackToTheCentre)
{
    const Point focused {140, 30};
    struct Case {
        const char* name;
        ActiveWindowFocusResult result;
        bool warpSucceeds;
        CursorMoveResult outcome;
        std::vector<Point> warps;
    };
    // The focus result counts when it reports a move and also names the point. In the other rows
    // the mover warps to the centre, (150, 50), itself, and if that warp fails too, the outcome is
    // MovementFailed. A permission found missing this late also ends at the centre and not in
    // PermissionRequired.
    const Case cases[] = {
        {"moved", {ActiveWindowFocusOutcome::focusedElement(), focused, true}, true, Moved {2, 2, focused},
            {}},
        {"pointer move failed",
            {ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::cursorMoveFailed), focused, false},
            true, Moved {2, 2, centre}, {centre}},
        {"pointer unchanged", {ActiveWindowFocusOutcome::cursorUnchanged(), std::nullopt, false}, true,
            Moved {2, 2, centre}, {centre}},
        {"permission missing", {ActiveWindowFocusOutcome::permissionRequired(), std::nullopt, false}, true,
            Moved {2, 2, centre}, {centre}},
        {"moved without a point", {ActiveWindowFocusOutcome::focusedElement(), std::nullopt, true}, true,
            Moved {2, 2, centre}, {centre}},
        {"centre warp failed", {ActiveWindowFocusOutcome::cursorUnchanged(), std::nullopt, false}, false,
            MovementFailed {2}, {centre}},
    };
    // The coordinator may answer before its focus call returns or some time later, and both must
    // give the same two results in the same order.
    for (const bool synchronous : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (synchronous ? " (before focus returns)" : " (later)"));
            cursor = FakeCursorController {};
            cursor.warpSucceeds = c.warpSucceeds;
            coordinator = FakeActiveWindowFocusing {};
            // Makes the fake answer from within the jump. The complete call further down is then
            // made as well and must not add a third result.
            if (synchronous)
                coordinator.immediateResult = c.result;
            rings.clear();
            published.clear();

            // The return value is Focusing even when the final outcome was already published
            // during the call; lastResult tells the outcome.
            EXPECT_EQ(mover->moveToScreen(2), CursorMoveResult(Focusing {2, 2}));
            coordinator.complete(c.result);

            EXPECT_EQ(published, (std::vector<CursorMoveResult> {Focusing {2, 2}, c.outcome}));
            EXPECT_EQ(mover->lastResult(), c.outcome);
            EXPECT_EQ(cursor.warps, c.warps);
            // The coordinator shows the ring after its own move; the mover only after a centre warp.
            const bool warpedToCentre = !c.warps.empty() && c.warpSucceeds;
            EXPECT_EQ(rings, warpedToCentre ? std::vector {centre} : std::vector<Point> {});
            // Falling back to the centre happens after the focus work has ended, so it cancels
            // nothing.
            EXPECT_EQ(coordinator.cancelCount, 0);
        }
    }
}

TEST_F(CursorMoverFocusTest, CompletionAfterTheMoverIsGoneDoesNothing)
{
    mover->moveToScreen(2);
    // The request is still open here, so the coordinator holds a completion that outlives the
    // mover.
    mover.reset();

    // With a living mover this result would warp to the centre and show a ring, so the absence of
    // both proves that the completion was ignored.
    coordinator.complete({ActiveWindowFocusOutcome::cursorUnchanged(), std::nullopt, false});
    EXPECT_TRUE(cursor.warps.empty());
    EXPECT_TRUE(rings.empty());
}

TEST_F(CursorMoverFocusTest, WithoutACoordinatorTheJumpLandsOnTheCentre)
{
    // Dropped before start for the sake of the manager it was built on.
    mover.reset();
    // The window and the preference are the same as before; only the coordinator is null, so that
    // alone turns the focus landing into a warp to the centre.
    start({focusLanding(2, 2)}, false);

    EXPECT_EQ(mover->moveToScreen(2), CursorMoveResult(Moved {2, 2, centre}));
    EXPECT_EQ(cursor.warps, std::vector {centre});
    EXPECT_TRUE(coordinator.requests.empty());
}

}  // namespace
