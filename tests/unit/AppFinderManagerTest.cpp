/*
 * Drives AppFinderManager with letter presses and cycle keys, then checks which processes were
 * activated, what was remembered, what the overlay showed and which results were published. A
 * harness builds the manager over recording fakes and supplies its clock, so time passes without
 * waiting. Tests set up candidates, pointer and settings first, press, and then read the fakes. A
 * focus hand-off stays open until the test completes it, unless an immediate result was set before
 * the press. Cycle order, the two-second window and the remembered application together decide
 * which process comes next.
 */
#include "Services/AppFinder/AppFinderManager.h"

#include "Services/AppFinder/AppFinderOverlayWindowController.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeActiveWindowFocusing.h"
#include "fakes/FakeAppActivator.h"
#include "fakes/FakeAppCandidateProvider.h"
#include "fakes/FakeAppFinderCycleHotkeyRegistrar.h"
#include "fakes/FakeAppFinderOverlayWindowFactory.h"
#include "fakes/FakeCursorController.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/ManualScheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace lumaro;
using namespace lumaro::testing;
using namespace std::chrono_literals;
using Direction = AppFinderCycleDirection;

namespace {

// Without a frame the candidate counts as having no window, which leaves the manager no centre to
// put the pointer on.
AppCandidate app(
    const QString& name, const QString& bundle, int pid, std::optional<Rect> frame = std::nullopt)
{
    return AppCandidate {name, bundle, pid, frame, false, 0};
}

// Three applications answering to T, in the provider's order, and one answering to N.
const AppCandidate terminal = app("Terminal", "org.example.terminal", 11, Rect {100, 100, 400, 300});
// The process numbers 11, 12 and 13 of the T applications are what the activation lists in the
// tests contain.
const AppCandidate textEdit = app("Text Edit", "org.example.textedit", 12, Rect {2000, 200, 600, 400});
const AppCandidate thunder = app("Thunder", "org.example.thunder", 13, Rect {300, 500, 200, 100});
const AppCandidate notes = app("Notes", "org.example.notes", 21, Rect {0, 0, 100, 100});

// Fills in the identifier and both frames; the rest of DisplayInfo stays as default construction
// leaves it.
DisplayInfo display(std::uint32_t id, Rect frame, Rect visibleFrame)
{
    DisplayInfo info;
    info.displayID = id;
    info.frame = frame;
    info.visibleFrame = visibleFrame;
    return info;
}

// The displays share the edge at x 1920, so (500, 500) lies on the left one and (2500, 600) on the
// right one. Visible frames are shorter than full frames, so a mix-up of the two shows in a
// comparison.
const DisplayInfo leftDisplay = display(1, {0, 0, 1920, 1080}, {0, 0, 1920, 1050});
const DisplayInfo rightDisplay = display(2, {1920, 56, 1280, 1024}, {1920, 56, 1280, 1000});

// The optional middle value stays empty, as the expectations depend on the outcome and the flag
// alone.
ActiveWindowFocusResult focusResult(ActiveWindowFocusOutcome outcome, bool cursorMoved)
{
    return {outcome, std::nullopt, cursorMoved};
}

}  // namespace

// The manager over fakes of every collaborator, with a clock the test moves.
struct AppFinderHarness {
    // The callbacks capture this and read the harness members when called, so a test may change a
    // member such as canUseFocus after construction. For the same reason a harness must stay where
    // it was built and not be copied or moved.
    AppFinderHarness()
    {
        // The plain pointer is taken before ownership passes to the manager. It lets tests press
        // cycle keys and read the counters, and must not be used once the manager is gone.
        auto registrar = std::make_unique<FakeAppFinderCycleHotkeyRegistrar>();
        cycleKeys = registrar.get();
        manager = std::make_unique<AppFinderManager>(
            settingsStore, candidates, activator, cursor,
            std::make_unique<AppFinderOverlayWindowController>([] { return AppearanceMode::light; },
                [] {
                    return std::vector<Rect> {leftDisplay.frame, rightDisplay.frame};
                },
                std::make_unique<FakeAppFinderOverlayWindowFactory>(overlay), 1500ms, scheduler),
            std::move(registrar), focus, [this] { return canUseFocus; }, [this] { ++permissionPrompts; },
            [this](Point point) -> std::optional<DisplayInfo> {
                // Counting the lookups reveals whether a cycle reuses the display found at its
                // start or asks again.
                ++displayReads;
                for (const DisplayInfo& info : {leftDisplay, rightDisplay})
                    if (info.frame.contains(point))
                        return info;
                return std::nullopt;
            },
            [this] { return now; });
        // Connected before the first press, so published holds the results in order from the very
        // first one.
        QObject::connect(manager.get(), &AppFinderManager::lastResultChanged,
            [this](const AppFinderActionResult& result) { published.push_back(result); });
        // A point on the left display; tests that need another display, or none, overwrite it
        // before pressing.
        cursor.position = {500, 500};
    }

    // A chord press, then `delay` passes.
    AppFinderActionResult press(QChar letter, std::chrono::milliseconds delay = 500ms)
    {
        // The press happens at the current time and the clock moves afterwards, so the delay is
        // the gap before the next key, not a wait before this one.
        const AppFinderActionResult result = manager->activate(letter);
        now += delay;
        return result;
    }

    // A cycle key, then `delay` passes.
    void cycle(Direction direction, std::chrono::milliseconds delay = 500ms)
    {
        // Enters through the registrar, as a hotkey would, instead of calling the manager
        // directly.
        cycleKeys->press(direction);
        now += delay;
    }

    // Stores a choice as if an earlier cycle had made it. Callers pass the upper-case letter, the
    // form under which the manager finds it even for a press of 't'.
    void remember(QChar letter, const AppCandidate& candidate)
    {
        AppFinderSettings settings = settingsStore.appFinderSettings();
        settings.preferredApplications[QString(letter)] = {candidate.bundleIdentifier, candidate.appName};
        settingsStore.setAppFinderSettings(settings);
    }

    std::optional<PreferredApplication> remembered(QChar letter) const
    {
        return settingsStore.appFinderSettings().preferredApplication(letter);
    }

    // Looks at the latest log entry alone, so a fade after a show counts as not shown.
    bool overlayShown() const { return !overlay.log.empty() && overlay.log.back().starts_with("show"); }

    // Declaration order matters: settingsStore is built from defaults, and manager comes after the
    // fakes and the clock it refers to, so it is destroyed before them.
    FakeUserDefaults defaults;
    SettingsStore settingsStore {defaults};
    FakeAppCandidateProvider candidates;
    FakeAppActivator activator;
    FakeCursorController cursor;
    FakeAppFinderOverlayWindowFactory::Record overlay;
    ManualScheduler scheduler;
    // Not owned; the object belongs to the manager.
    FakeAppFinderCycleHotkeyRegistrar* cycleKeys = nullptr;
    FakeActiveWindowFocusing focus;
    bool canUseFocus = true;
    int permissionPrompts = 0;
    int displayReads = 0;
    // Moves only when press() or cycle() adds a delay, which makes the time limits exact to the
    // millisecond.
    AppFinderManager::TimePoint now {std::chrono::hours(1)};
    std::unique_ptr<AppFinderManager> manager;
    std::vector<AppFinderActionResult> published;
};

TEST(AppFinderManager, OneMatchIsActivatedRememberedAndShowsNoCard)
{
    AppFinderHarness h;
    h.candidates.list = {notes, terminal};

    const AppFinderActionResult result = h.press('n');

    // The flag is still false because the hand-off has not answered yet.
    EXPECT_EQ(result, AppFinderActionResult(AppFinderActivated {notes.bundleIdentifier, false}));
    EXPECT_EQ(h.manager->lastResult(), result);
    EXPECT_EQ(h.activator.activations, std::vector<qint32> {21});
    // The press was 'n', but the choice is filed under the upper-case letter.
    EXPECT_EQ(h.remembered('N'), (PreferredApplication {notes.bundleIdentifier, notes.appName}));
    EXPECT_TRUE(h.overlay.made.empty());
    EXPECT_EQ(h.cycleKeys->disarmCount, 1);
    EXPECT_TRUE(h.cycleKeys->arms.empty());

    // The focus hand-off reports later and publishes once more.
    h.focus.complete(focusResult(ActiveWindowFocusOutcome::focusedElement(), true));
    EXPECT_EQ(
        h.manager->lastResult(), AppFinderActionResult(AppFinderActivated {notes.bundleIdentifier, true}));
    // One publication comes from the press and one from the completed hand-off.
    EXPECT_EQ(h.published.size(), 2u);
}

TEST(AppFinderManager, TheRememberedChoiceSurvivesARestart)
{
    AppFinderHarness h;
    h.candidates.list = {terminal, textEdit};
    h.press('t');
    h.cycle(Direction::next, 3s);

    // A second store over the same defaults plays the restarted program. It can return Text Edit
    // only if the cycle step saved its choice over Terminal, which the first press had remembered.
    SettingsStore reloaded(h.defaults);
    EXPECT_EQ(reloaded.appFinderSettings().preferredApplication('T'),
        (PreferredApplication {textEdit.bundleIdentifier, textEdit.appName}));
}

TEST(AppFinderManager, FocusRequestCarriesTheCandidateAndTheDisplayUnderThePointerAtTheFirstPress)
{
    AppFinderHarness h;
    h.candidates.list = {terminal, textEdit};
    h.cursor.position = {2500, 600};

    h.press('T');
    h.cursor.position = {10, 10};
    h.cycle(Direction::next);

    ASSERT_EQ(h.focus.requests.size(), 2u);
    // The whole request is compared, so swapping the full frame (height 1024) with the visible one
    // (height 1000) would fail.
    EXPECT_EQ(h.focus.requests[0],
        (ActiveWindowFocusRequest {ActiveWindowFocusTrigger::appFinder, terminal.processIdentifier,
            terminal.visibleWindowFrame, rightDisplay.frame, rightDisplay.visibleFrame, std::nullopt}));
    // The display stays frozen for the whole cycle, though the pointer moved on.
    EXPECT_EQ(h.focus.requests[1].processIdentifier, textEdit.processIdentifier);
    EXPECT_EQ(h.focus.requests[1].targetDisplayFrame, rightDisplay.frame);
    EXPECT_EQ(h.displayReads, 1);
}

TEST(AppFinderManager, APointerOutsideEveryDisplayGivesNoTargetFrames)
{
    AppFinderHarness h;
    h.candidates.list = {terminal};
    // Comparisons with NaN are false, so no display contains this point. The request is still
    // sent, just without target frames.
    h.cursor.position = {NAN, NAN};

    h.press('T');

    ASSERT_EQ(h.focus.requests.size(), 1u);
    EXPECT_EQ(h.focus.requests[0].targetDisplayFrame, std::nullopt);
    EXPECT_EQ(h.focus.requests[0].targetVisibleFrame, std::nullopt);
}

TEST(AppFinderManager, CyclesFromTheRememberedApplicationInBothDirections)
{
    struct Case {
        const char* name;
        std::vector<Direction> keys;
        std::vector<qint32> activations;
    };
    // The provider lists 11, 12, 13, and remembering 12 moves it to the front, giving the order
    // 12, 11, 13. Three next keys therefore visit 11, 13 and 12 again, while previous from the
    // front wraps to 13.
    const Case cases[] = {
        {"next wraps back to the remembered one", {Direction::next, Direction::next, Direction::next},
            {12, 11, 13, 12}},
        {"previous from the first goes to the last", {Direction::previous}, {12, 13}},
        {"previous then next returns", {Direction::previous, Direction::next}, {12, 13, 12}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AppFinderHarness h;
        h.candidates.list = {terminal, textEdit, thunder};
        h.remember('T', textEdit);

        h.press('T');
        for (Direction direction : test.keys)
            h.cycle(direction);

        EXPECT_EQ(h.activator.activations, test.activations);
    }
}

TEST(AppFinderManager, RepeatedChordPressesCycleAsTheNextKeyDoes)
{
    AppFinderHarness h;
    h.candidates.list = {terminal, textEdit, thunder};

    h.press('T');
    // Activating a candidate moves it to the front of the provider's order; the cycle keeps its own.
    h.candidates.list = {textEdit, terminal, thunder};
    // The lower-case letter must count as the same one. A new cycle would start at the remembered
    // Terminal and activate 11 again instead of 12.
    h.press('t');
    h.press('T');

    EXPECT_EQ(h.activator.activations, (std::vector<qint32> {11, 12, 13}));
}

TEST(AppFinderManager, TheCycleWindowRunsTwoSecondsFromTheLatestPressInclusive)
{
    AppFinderHarness h;
    struct Case {
        std::chrono::milliseconds pause;
        qint32 secondActivation;
    };
    // At exactly 2000 ms the second press still continues the cycle and reaches 12. From 2001 ms
    // on it opens a new cycle, which starts again at the remembered 11.
    const Case cases[] = {{2000ms, 12}, {2001ms, 11}, {2500ms, 11}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pause.count());
        AppFinderHarness fixture;
        fixture.candidates.list = {terminal, textEdit};

        fixture.press('T', test.pause);
        fixture.press('T');

        EXPECT_EQ(fixture.activator.activations, (std::vector<qint32> {11, test.secondActivation}));
    }

    // Presses 1.5 s apart keep one cycle going well past two seconds from its start.
    h.candidates.list = {terminal, textEdit, thunder};
    // The third press comes 3000 ms after the first but 1500 ms after the second, so it must still
    // reach 13.
    h.press('T', 1500ms);
    h.press('T', 1500ms);
    h.press('T', 1500ms);
    EXPECT_EQ(h.activator.activations, (std::vector<qint32> {11, 12, 13}));
}

TEST(AppFinderManager, ANewCycleStartsWithTheApplicationChosenLastAndReadsThePointerDisplayAgain)
{
    AppFinderHarness h;
    h.candidates.list = {terminal, textEdit, thunder};
    h.press('T');
    // Text Edit becomes the remembered application here, and the 2500 ms pause then ends the
    // cycle. The next press starts with it, hence 12 twice in a row.
    h.cycle(Direction::next, 2500ms);
    h.cursor.position = {2500, 600};

    h.press('T');

    EXPECT_EQ(h.activator.activations, (std::vector<qint32> {11, 12, 12}));
    // Three activations but two lookups: the display is read once per cycle, not once per step.
    EXPECT_EQ(h.displayReads, 2);
    EXPECT_EQ(h.focus.requests.back().targetDisplayFrame, rightDisplay.frame);
}

TEST(AppFinderManager, AChangedSetOfMatchesOrAnotherLetterStartsANewCycle)
{
    AppFinderHarness h;
    h.candidates.list = {terminal, textEdit, thunder};
    h.press('T');
    h.cycle(Direction::next);
    // Thunder quit between presses.
    h.candidates.list = {textEdit, terminal};
    // The comparison concerns which candidates match, not their order; a mere reordering keeps a
    // cycle going. With Thunder gone a new cycle starts at the remembered 12.
    h.press('T');
    EXPECT_EQ(h.activator.activations, (std::vector<qint32> {11, 12, 12}));

    h.candidates.list = {terminal, textEdit, notes};
    h.press('N');
    // Terminal and Text Edit match T just as before, so only the N press in between can have ended
    // the cycle. Had it continued from 12, this press would have activated 11.
    h.press('T');
    EXPECT_EQ(h.activator.activations, (std::vector<qint32> {11, 12, 12, 21, 12}));
}

TEST(AppFinderManager, TwoInstancesOfOneApplicationAreTwoCandidatesAndTheFirstIsRememberedFirst)
{
    AppFinderHarness h;
    // Shares the bundle identifier with Terminal but runs as process 14, so the two have different
    // ids.
    const AppCandidate secondTerminal = app("Terminal", terminal.bundleIdentifier, 14, Rect {0, 0, 10, 10});
    h.candidates.list = {textEdit, terminal, secondTerminal};
    h.remember('T', terminal);

    h.press('T');
    h.cycle(Direction::next);
    h.cycle(Direction::next);

    // The remembered entry names a bundle identifier, which fits both 11 and 14. Only the first
    // match moves to the front; the other keeps its place behind Text Edit, giving 11, 12, 14.
    EXPECT_EQ(h.activator.activations, (std::vector<qint32> {11, 12, 14}));
    ASSERT_FALSE(h.overlay.current.empty());
    EXPECT_EQ(h.overlay.current[0].candidates.size(), 3u);
}

TEST(AppFinderManager, ARememberedApplicationThatIsGoneChangesNothing)
{
    AppFinderHarness h;
    h.candidates.list = {terminal, textEdit};
    // Thunder is not among the candidates, so the provider's order stands and Terminal goes first.
    h.remember('T', thunder);

    h.press('T');

    EXPECT_EQ(h.activator.activations, std::vector<qint32> {11});
}

TEST(AppFinderManager, SeveralMatchesShowTheCardInCycleOrderAndArmTheCycleKeys)
{
    AppFinderHarness h;
    h.candidates.list = {terminal, textEdit, thunder};
    h.remember('T', thunder);

    h.press('t');

    // One overlay window for each of the two screen frames that the harness reports.
    ASSERT_EQ(h.overlay.made.size(), 2u);
    const AppFinderOverlayPresentation& card = h.overlay.current[0];
    EXPECT_EQ(card.initial, QChar('T'));
    ASSERT_EQ(card.candidates.size(), 3u);
    // The remembered Thunder leads, and the others follow in the provider's order.
    EXPECT_EQ(card.candidates[0].id, thunder.id());
    EXPECT_TRUE(card.candidates[0].isSelected);
    EXPECT_EQ(card.candidates[1].id, terminal.id());
    EXPECT_EQ(card.candidates[2].id, textEdit.id());
    EXPECT_EQ(h.cycleKeys->arms, (std::vector<FakeAppFinderCycleHotkeyRegistrar::Arm> {{'T', 2000ms}}));

    h.cycle(Direction::next);
    EXPECT_TRUE(h.overlay.current[0].candidates[1].isSelected);
    // A step arms the keys again, so their time limit is renewed along with the cycle.
    EXPECT_EQ(h.cycleKeys->arms.size(), 2u);
}

TEST(AppFinderManager, NoMatchClosesEverythingAndLeavesTheCycleRunning)
{
    AppFinderHarness h;
    h.candidates.list = {terminal, textEdit};
    h.press('T');
    ASSERT_TRUE(h.overlayShown());

    const AppFinderActionResult result = h.press('Q');

    EXPECT_EQ(result, AppFinderActionResult(AppFinderNoCandidates {'Q'}));
    EXPECT_EQ(h.manager->lastResult(), result);
    EXPECT_EQ(h.overlay.log.back(), "fade 2");
    // The first press had several matches and armed the keys without disarming, so this single
    // disarm belongs to the failed letter.
    EXPECT_EQ(h.cycleKeys->disarmCount, 1);
    EXPECT_EQ(h.focus.cancelCount, 1);
    EXPECT_FALSE(h.remembered('Q'));
    EXPECT_EQ(h.activator.activations, std::vector<qint32> {11});

    // The cycle of T goes on.
    h.press('T');
    // This press comes 1000 ms after the first T, inside the two-second window. A fresh cycle
    // would have activated 11 a second time.
    EXPECT_EQ(h.activator.activations, (std::vector<qint32> {11, 12}));
}

TEST(AppFinderManager, AnUnavailableCandidateIsSkippedWithinTheBudget)
{
    struct Case {
        const char* name;
        // Processes whose activation the fake turns down.
        std::set<qint32> refused;
        // Lists attempts, including refused ones, so {11, 12} with 11 refused means that the
        // second try succeeded.
        std::vector<qint32> activations;
        AppFinderActionResult result;
    };
    // The budget is one try per candidate. When all three refuse, the search stops after 13
    // instead of wrapping round, and the failure names the last application tried.
    const Case cases[] = {
        {"the first quit", {11}, {11, 12}, AppFinderActivated {textEdit.bundleIdentifier, false}},
        {"only the last answers", {11, 12}, {11, 12, 13},
            AppFinderActivated {thunder.bundleIdentifier, false}},
        {"none answers: one try each", {11, 12, 13}, {11, 12, 13},
            AppFinderActivationFailed {thunder.bundleIdentifier}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AppFinderHarness h;
        h.candidates.list = {terminal, textEdit, thunder};
        h.activator.refused = test.refused;

        const AppFinderActionResult result = h.press('T');

        EXPECT_EQ(h.activator.activations, test.activations);
        EXPECT_EQ(result, test.result);
        EXPECT_EQ(h.manager->lastResult(), test.result);
        // After a total failure nothing may stay active: keys are disarmed, the focus hand-off is
        // cancelled and no choice is saved. After a success, skipped candidates must not cause
        // extra arms or focus requests.
        if (std::holds_alternative<AppFinderActivationFailed>(test.result)) {
            EXPECT_EQ(h.cycleKeys->disarmCount, 1);
            EXPECT_TRUE(h.cycleKeys->arms.empty());
            EXPECT_EQ(h.focus.cancelCount, 1);
            EXPECT_TRUE(h.focus.requests.empty());
            EXPECT_FALSE(h.remembered('T'));
        } else {
            EXPECT_EQ(h.cycleKeys->arms.size(), 1u);
            EXPECT_EQ(h.focus.requests.size(), 1u);
        }
    }
}

TEST(AppFinderManager, WithoutThePermissionThePointerGoesToTheWindowCentreOrThePromptAppears)
{
    const AppCandidate windowless = app("Tray Tool", "org.example.traytool", 31);
    struct Case {
        AppCandidate candidate;
        bool warpSucceeds;
        std::vector<Point> warps;
        int prompts;
        bool cursorMoved;
    };
    // Terminal's centre is (100 + 400 / 2, 100 + 300 / 2), that is (300, 250). A failed warp is
    // reported as an unmoved pointer and does not bring up the prompt; the prompt is kept for a
    // candidate that has no window to aim at.
    const Case cases[] = {
        {terminal, true, {{300, 250}}, 0, true},
        {terminal, false, {{300, 250}}, 0, false},
        {windowless, true, {}, 1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.candidate.appName.toStdString());
        AppFinderHarness h;
        h.canUseFocus = false;
        h.cursor.warpSucceeds = test.warpSucceeds;
        h.candidates.list = {test.candidate};

        const AppFinderActionResult result = h.press('T');

        EXPECT_EQ(h.activator.activations, std::vector<qint32> {test.candidate.processIdentifier});
        EXPECT_EQ(h.cursor.warps, test.warps);
        EXPECT_EQ(h.permissionPrompts, test.prompts);
        EXPECT_EQ(result,
            AppFinderActionResult(AppFinderActivated {test.candidate.bundleIdentifier, test.cursorMoved}));
        // Without the permission no hand-off is requested, and one still pending from before is
        // cancelled.
        EXPECT_TRUE(h.focus.requests.empty());
        EXPECT_EQ(h.focus.cancelCount, 1);
    }
}

TEST(AppFinderManager, AFailedFocusHandOffPutsThePointerOnTheWindowCentre)
{
    struct Case {
        const char* name;
        ActiveWindowFocusResult result;
        bool expectsWarp;
        bool cursorMoved;
    };
    // A warp follows when the hand-off ended before it could place the pointer: activation failed,
    // the query failed or permission is missing. After cursorMoveFailed the manager does not try a
    // second warp, and with cursorUnchanged it leaves the pointer alone.
    const Case cases[] = {
        {"activation failed",
            focusResult(ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::activationFailed), false),
            true, true},
        {"query failed",
            focusResult(
                ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::accessibilityQueryFailed), false),
            true, true},
        {"permission required", focusResult(ActiveWindowFocusOutcome::permissionRequired(), false), true,
            true},
        {"warp failed",
            focusResult(ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::cursorMoveFailed), false),
            false, false},
        {"no window found", focusResult(ActiveWindowFocusOutcome::cursorUnchanged(), false), false, false},
        {"focused", focusResult(ActiveWindowFocusOutcome::focusedElement(), true), false, true},
    };
    for (const Case& test : cases) {
        // The hand-off may answer during the press or after it returned, and both ways must end in
        // the same last result and the same warps.
        for (const bool synchronous : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (synchronous ? ", synchronous" : ", later"));
            AppFinderHarness h;
            h.candidates.list = {terminal};
            // Must be set before the press, since the fake then answers from within the request.
            if (synchronous)
                h.focus.immediateResult = test.result;

            AppFinderActionResult result = h.press('T');
            if (!synchronous) {
                // With the answer still open, the press can report only that the pointer has not
                // moved.
                EXPECT_EQ(
                    result, AppFinderActionResult(AppFinderActivated {terminal.bundleIdentifier, false}));
                h.focus.complete(test.result);
            } else {
                // A completion that ran before the step finished decides the step's own result.
                EXPECT_EQ(result,
                    AppFinderActionResult(AppFinderActivated {terminal.bundleIdentifier, test.cursorMoved}));
            }

            const AppFinderActionResult expected
                = AppFinderActivated {terminal.bundleIdentifier, test.cursorMoved};
            EXPECT_EQ(h.manager->lastResult(), expected);
            EXPECT_EQ(h.published.back(), expected);
            EXPECT_EQ(h.cursor.warps,
                test.expectsWarp ? std::vector<Point> {terminal.visibleWindowFrame->center()}
                                 : std::vector<Point> {});
        }
    }
}

TEST(AppFinderManager, AFailedHandOffWithoutAWindowLeavesThePointer)
{
    AppFinderHarness h;
    h.candidates.list = {app("Tray Tool", "org.example.traytool", 31)};
    // This outcome would normally cause a warp to the window centre, but the candidate has no
    // frame. The activation still counts as successful, with an unmoved pointer.
    h.focus.immediateResult
        = focusResult(ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::activationFailed), false);

    EXPECT_EQ(h.press('T'), AppFinderActionResult(AppFinderActivated {"org.example.traytool", false}));
    EXPECT_TRUE(h.cursor.warps.empty());
}

TEST(AppFinderManager, AHandOffThatCompletesAfterTheManagerIsGoneDoesNothing)
{
    AppFinderHarness h;
    h.candidates.list = {terminal};
    h.press('T');
    h.manager.reset();

    // The fake still holds the completion callback. With the manager alive this outcome would warp
    // to Terminal's centre, so an empty warp list proves that the late call had no effect.
    h.focus.complete(focusResult(ActiveWindowFocusOutcome::permissionRequired(), false));

    EXPECT_TRUE(h.cursor.warps.empty());
    EXPECT_EQ(h.published.size(), 1u);
}
