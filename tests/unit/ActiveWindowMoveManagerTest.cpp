/*
 * Drives the window commands from the call to the published result, with fakes for the screens,
 * the application, the mover and the focus return. A command first cancels what ran before it,
 * then passes checks that can publish a refusal at once. Otherwise the mover answers later through
 * the event loop, and a successful move, tile or maximize publishes only after the focus return
 * has ended. Tests hold or hang the mover, or leave the focus return pending, to stop a command
 * halfway and see what a newer command, a cancellation or the manager's end does to it.
 */
#include "Services/WindowControl/ActiveWindowMoveManager.h"

#include "Services/Displays/ScreenManager.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeAXWindowMoving.h"
#include "fakes/FakeActiveWindowFocusing.h"
#include "fakes/FakeScreenProvider.h"
#include "fakes/FakeUserDefaults.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>

using namespace lumaro;
using lumaro::testing::FakeActiveWindowFocusing;
using lumaro::testing::FakeAXWindowMoving;
using lumaro::testing::FakeScreenProvider;
using lumaro::testing::FakeUserDefaults;

namespace move_manager_test {

using Failure = ActiveWindowMoveFailure;
using Outcome = ActiveWindowMoveOutcome;
using Placement = ActiveWindowMovePlacement;
using Call = FakeAXWindowMoving::Call;

namespace {

constexpr std::int32_t process = 4242;
const QString editor = QStringLiteral("Editor");

// Leaves the number unset; numbered() adds it where a display is expected back from the manager.
DisplayInfo makeDisplay(std::uint32_t id, Rect frame, Rect visibleFrame)
{
    DisplayInfo display;
    display.displayID = id;
    display.frame = frame;
    display.visibleFrame = visibleFrame;
    return display;
}

// Three displays in a row, numbered 1, 2 and 3 from the left; the first has a menu bar.
const DisplayInfo first = makeDisplay(11, {0, 0, 1440, 900}, {0, 25, 1440, 875});
// Each display begins where the one before ends, at 1440 and at 1440 + 1920 = 3360, so a window
// can straddle two of them without a gap.
const DisplayInfo second = makeDisplay(22, {1440, 0, 1920, 1080}, {1440, 0, 1920, 1080});
const DisplayInfo third = makeDisplay(33, {3360, 0, 1280, 1024}, {3360, 0, 1280, 1024});

// Windows lying on each display.
const Rect onFirst(100, 100, 600, 400);
// Lies wholly on its display: x runs from 2000 to 2800, within 1440 to 3360. The other two are
// just as unambiguous.
const Rect onSecond(2000, 200, 800, 600);
const Rect onThird(3500, 100, 500, 500);

// The fixture's default answer to a focus request, and therefore part of the outcome expected from
// a successful move.
const ActiveWindowFocusResult focused {ActiveWindowFocusOutcome::focusedElement(), Point {2400, 500}, true};

// Works on a copy, so the shared displays above stay without a number.
DisplayInfo numbered(DisplayInfo display, int number)
{
    display.assignedIndex = number;
    return display;
}

class FakeApplicationProvider final : public ActiveApplicationProviding {
public:
    std::optional<ActiveApplication> activeApplication() override
    {
        // Counted so that a test can tell whether a refusal came before or after the application
        // was asked for.
        ++askCount;
        return application;
    }

    std::optional<ActiveApplication> application = ActiveApplication {process, editor};
    int askCount = 0;
};

struct Published {
    ActiveWindowMoveResult result;
    std::optional<DisplayInfo> display;
};

// Collects results on both ways out of the manager: `published` through the callback, together
// with the display, and `signalled` through the signal.
class ActiveWindowMoveManagerTest : public ::testing::Test {
protected:
    ActiveWindowMoveManagerTest()
    {
        // Set before the screen manager is built. Tests that send a window to screen 2 rely on the
        // second display having that number without assigning it.
        provider.displays = {first, second, third};
        screens = std::make_unique<ScreenManager>(provider, store, 8);
        manager = std::make_unique<ActiveWindowMoveManager>(
            *screens, applications, mover, focusing, [this] { return authorized; },
            [this](const ActiveWindowMoveResult& result, const std::optional<DisplayInfo>& display) {
                published.push_back({result, display});
            });
        QObject::connect(manager.get(), &ActiveWindowMoveManager::lastResultChanged,
            [this](const ActiveWindowMoveResult& result) { signalled.push_back(result); });
        // With this set a focus request ends at once. A test that resets it has to end the request
        // itself, through complete() or a cancellation.
        focusing.immediateResult = focused;
    }

    // Spins the event loop, which brings the mover's answers to the manager. It accepts more
    // results than asked for, so a test that needs an exact count checks it separately.
    bool waitForPublished(std::size_t count)
    {
        return QTest::qWaitFor([&] { return published.size() >= count; });
    }
    // Waits until every answer of the fake mover has reached the manager, which drops the outdated ones.
    bool settled()
    {
        return QTest::qWaitFor([&] { return manager->isIdle(); });
    }
    // This frame is the one the manager is expected to pass on in its focus request.
    static AXWindowMoveResolution movedTo(const Rect& frame)
    {
        return AXWindowMoveResolution::moved({process, frame});
    }

    // Declared in the order of use: the store needs the defaults, the screens need the provider
    // and the store, and the manager needs the screens, the mover and the focus return.
    FakeUserDefaults defaults;
    SettingsStore store {defaults};
    FakeScreenProvider provider;
    std::unique_ptr<ScreenManager> screens;
    FakeApplicationProvider applications;
    // Shared with the manager, so that work it abandons can keep the mover alive.
    std::shared_ptr<FakeAXWindowMoving> mover = std::make_shared<FakeAXWindowMoving>();
    FakeActiveWindowFocusing focusing;
    // Read through the manager's callback, so changing it affects the next command without
    // building a new manager.
    bool authorized = true;
    std::unique_ptr<ActiveWindowMoveManager> manager;
    std::vector<Published> published;
    std::vector<ActiveWindowMoveResult> signalled;
};

}  // namespace

TEST_F(ActiveWindowMoveManagerTest, RefusesEarlyInTheOrderOfItsChecks)
{
    using Command = std::function<void(ActiveWindowMoveManager&)>;
    const Command toScreen2 = [](auto& manager) { manager.moveActiveWindowToScreen(2); };
    const Command toScreen5 = [](auto& manager) { manager.moveActiveWindowToScreen(5); };
    const Command cycleRight
        = [](auto& manager) { manager.moveActiveWindowToAdjacentScreen(ScreenDirection::right); };
    const Command tileLeft = [](auto& manager) { manager.tileActiveWindow(ScreenDirection::left); };
    const Command maximize = [](auto& manager) { manager.maximizeActiveWindow(); };
    const Command minimize = [](auto& manager) { manager.minimizeActiveWindow(); };
    const auto screen = Placement::screen();
    const auto noApplication = Outcome::failed(Failure::noActiveApplication);
    // Rows that fail two checks at once show the order. Screen 5 without permission gives
    // permissionRequired. With permission it gives targetDisplayUnavailable, although no
    // application is active either.
    const struct {
        const char* name;
        Command command;
        bool authorized = true;
        // Off by default, so a row that passes the earlier checks ends with noActiveApplication.
        bool hasApplication = false;
        // Screen numbers taken away before the command.
        std::vector<std::uint32_t> unnumbered {};
        // The number is the requested one for a move to a screen, and otherwise the lowest managed
        // one: 2 once display 11 has lost its number, and 1 if none is left. The application's
        // name stays empty because none was obtained.
        ActiveWindowMoveResult expected;
        std::optional<DisplayInfo> display {};
        bool asksForApplication = false;
    } cases[] = {
        {.name = "screen: permission first",
            .command = toScreen5,
            .authorized = false,
            .expected = {5, {}, screen, Outcome::permissionRequired()}},
        {.name = "screen: missing number before the application",
            .command = toScreen5,
            .expected = {5, {}, screen, Outcome::targetDisplayUnavailable()}},
        {.name = "screen: no application, with the display",
            .command = toScreen2,
            .expected = {2, {}, screen, noApplication},
            .display = numbered(second, 2),
            .asksForApplication = true},
        {.name = "cycle: permission first",
            .command = cycleRight,
            .authorized = false,
            .unnumbered = {22, 33},
            .expected = {1, {}, screen, Outcome::permissionRequired()}},
        {.name = "cycle: one managed display before the application",
            .command = cycleRight,
            .unnumbered = {22, 33},
            .expected = {1, {}, screen, Outcome::adjacentDisplayUnavailable()}},
        {.name = "cycle: no application",
            .command = cycleRight,
            .expected = {1, {}, screen, noApplication},
            .asksForApplication = true},
        {.name = "tile: permission first",
            .command = tileLeft,
            .authorized = false,
            .expected = {1, {}, Placement::tile(ScreenDirection::left), Outcome::permissionRequired()}},
        {.name = "tile: no application, lowest managed number",
            .command = tileLeft,
            .unnumbered = {11},
            .expected = {2, {}, Placement::tile(ScreenDirection::left), noApplication},
            .asksForApplication = true},
        {.name = "maximize: no managed display reports 1",
            .command = maximize,
            .unnumbered = {11, 22, 33},
            .expected = {1, {}, Placement::maximize(), noApplication},
            .asksForApplication = true},
        {.name = "minimize: permission first",
            .command = minimize,
            .authorized = false,
            .hasApplication = true,
            .expected = {1, {}, Placement::minimize(), Outcome::permissionRequired()}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        published.clear();
        applications.askCount = 0;
        // Restores all three numbers first, as the screens are shared by the rows and a number
        // taken away in one would still be missing in the next.
        for (const DisplayInfo& display : {numbered(first, 1), numbered(second, 2), numbered(third, 3)})
            screens->assignDisplay(display.id(), display.assignedIndex);
        for (const std::uint32_t id : item.unnumbered)
            screens->assignDisplay(QString::number(id), std::nullopt);
        authorized = item.authorized;
        applications.application
            = item.hasApplication ? std::optional(ActiveApplication {process, editor}) : std::nullopt;
        // The count runs on through the rows, so each is measured against its value just before
        // the command.
        const int cancels = focusing.cancelCount;

        item.command(*manager);

        // There is no wait here: an early refusal is published before the command returns.
        ASSERT_EQ(published.size(), 1u);
        EXPECT_EQ(published[0].result, item.expected);
        EXPECT_EQ(published[0].display, item.display);
        EXPECT_EQ(manager->lastResult(), item.expected);
        EXPECT_EQ(applications.askCount > 0, item.asksForApplication);
        // Even a refused command cancels the focus return of the one before it.
        EXPECT_EQ(focusing.cancelCount, cancels + 1);
    }
    EXPECT_TRUE(mover->calls().empty());
    // Unlike `published`, this is not cleared between rows, so it must hold one signal for each
    // case.
    EXPECT_EQ(signalled.size(), std::size(cases));
}

TEST_F(ActiveWindowMoveManagerTest, MovesTilesAndMaximizesThenReturnsTheFocus)
{
    const struct {
        const char* name;
        std::function<void(ActiveWindowMoveManager&)> command;
        // The mover's answer to the frame read. It is empty for the move to a numbered screen,
        // which needs no frame to find its target.
        std::optional<Rect> window;
        // The target derives from the visible frame. Tiling up on display 2 takes half of its 1080
        // points at full width, from y 540 on. Going right from the third display wraps to the
        // first, whose target starts at y 25, below which the menu bar lies outside it.
        Call expectedCall;
        DisplayInfo display;
        ActiveWindowMoveResult expected;
    } cases[] = {
        {"screen 2", [](auto& manager) { manager.moveActiveWindowToScreen(2); }, std::nullopt,
            {"move", process, second.visibleFrame, std::nullopt}, numbered(second, 2),
            {2, editor, Placement::screen(), Outcome::moved(focused)}},
        {"next screen wraps to the first",
            [](auto& manager) { manager.moveActiveWindowToAdjacentScreen(ScreenDirection::right); }, onThird,
            {"move", process, first.visibleFrame, std::nullopt}, numbered(first, 1),
            {1, editor, Placement::screen(), Outcome::moved(focused)}},
        {"top half", [](auto& manager) { manager.tileActiveWindow(ScreenDirection::up); }, onSecond,
            {"arrange", process, Rect(1440, 540, 1920, 540), ScreenDirection::up}, numbered(second, 2),
            {2, editor, Placement::tile(ScreenDirection::up), Outcome::moved(focused)}},
        {"maximize", [](auto& manager) { manager.maximizeActiveWindow(); }, onFirst,
            {"fill", process, first.visibleFrame, std::nullopt}, numbered(first, 1),
            {1, editor, Placement::maximize(), Outcome::moved(focused)}},
    };
    // Differs from the target frames in the table, so finding it in the focus request shows that
    // it came from the mover's answer and not from the manager's own calculation.
    const Rect movedFrame(1500, 100, 800, 600);
    mover->answerMoves(movedTo(movedFrame));
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        published.clear();
        focusing.requests.clear();
        mover->answerFrame(item.window);
        // The mover's calls pile up over the rows, so the number made by one command is the
        // difference.
        const auto callsBefore = mover->calls().size();

        item.command(*manager);

        ASSERT_TRUE(waitForPublished(1));
        EXPECT_EQ(published[0].result, item.expected);
        EXPECT_EQ(published[0].display, item.display);
        const auto calls = mover->calls();
        EXPECT_EQ(calls.back(), item.expectedCall);
        // Two calls are the frame read and the action after it; a single one is the action alone.
        EXPECT_EQ(calls.size() - callsBefore, item.window ? 2u : 1u);
        ASSERT_EQ(focusing.requests.size(), 1u);
        // Carries both frames of the target display. For the first display they differ, starting
        // at y 0 and y 25, so mixing them up would be noticed.
        const ActiveWindowFocusRequest expectedRequest {ActiveWindowFocusTrigger::windowMove, process,
            movedFrame, item.display.frame, item.display.visibleFrame, std::nullopt};
        EXPECT_EQ(focusing.requests[0], expectedRequest);
    }
}

TEST_F(ActiveWindowMoveManagerTest, PublishesOnlyOnceTheFocusReturnHasEndedWhateverItsOutcome)
{
    // Without an immediate result the request stays pending, which keeps the command open between
    // the move and its publication.
    focusing.immediateResult.reset();
    mover->answerMoves(movedTo(onSecond));
    const ActiveWindowFocusResult failedFocus {
        ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::activationFailed), std::nullopt, false};

    manager->moveActiveWindowToScreen(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusing.hasPendingRequest(); }));
    // The window has moved by now, but the result still lacks its focus part and must wait.
    EXPECT_TRUE(published.empty());
    focusing.complete(failedFocus);

    ASSERT_EQ(published.size(), 1u);
    // A failed focus return does not make the move a failure: the outcome stays moved and carries
    // the failure, which the message then mentions.
    EXPECT_EQ(published[0].result.outcome, Outcome::moved(failedFocus));
    EXPECT_EQ(published[0].result.feedbackMessage(),
        QStringLiteral("Moved Editor to Screen 2; cursor focus unavailable"));
}

TEST_F(ActiveWindowMoveManagerTest, FailuresAfterTheFrameReadAndFromTheMover)
{
    // Spans -900 to -500 across and -900 to -600 up, so it overlaps none of the displays.
    const Rect offEveryDisplay(-900, -900, 400, 300);
    const struct {
        const char* name;
        std::function<void(ActiveWindowMoveManager&)> command;
        std::optional<Rect> window;
        // The application is known in each of these rows, so its name is reported. The number
        // stays at the lowest managed one, 1, until a target display is found; in the last row it
        // is 3, the target's own.
        ActiveWindowMoveResult expected;
        std::optional<DisplayInfo> display;
    } cases[] = {
        {"unreadable frame", [](auto& manager) { manager.maximizeActiveWindow(); }, std::nullopt,
            {1, editor, Placement::maximize(), Outcome::failed(Failure::windowFrameUnavailable)},
            std::nullopt},
        {"cycle from no display",
            [](auto& manager) { manager.moveActiveWindowToAdjacentScreen(ScreenDirection::left); },
            offEveryDisplay, {1, editor, Placement::screen(), Outcome::adjacentDisplayUnavailable()},
            std::nullopt},
        {"tile on no display", [](auto& manager) { manager.tileActiveWindow(ScreenDirection::down); },
            offEveryDisplay,
            {1, editor, Placement::tile(ScreenDirection::down), Outcome::targetDisplayUnavailable()},
            std::nullopt},
        {"the mover fails on the target display",
            [](auto& manager) { manager.tileActiveWindow(ScreenDirection::left); }, onThird,
            {3, editor, Placement::tile(ScreenDirection::left),
                Outcome::failed(Failure::layoutDidNotConverge)},
            numbered(third, 3)},
    };
    mover->answerMoves(AXWindowMoveResolution::failed(Failure::layoutDidNotConverge));
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        published.clear();
        mover->answerFrame(item.window);

        item.command(*manager);

        ASSERT_TRUE(waitForPublished(1));
        EXPECT_EQ(published[0].result, item.expected);
        EXPECT_EQ(published[0].display, item.display);
    }
    // A failed command must not move the pointer, so no focus return is asked for.
    EXPECT_TRUE(focusing.requests.empty());
    // The first three rows end after the frame read. Just the last one gets as far as a move, and
    // so uses up one of the mover's prepared answers.
    EXPECT_EQ(mover->answeredCount(), 1);
}

TEST_F(ActiveWindowMoveManagerTest, MinimizesWithoutFocusReturnOrDisplay)
{
    const struct {
        AXWindowStateResolution answer;
        Outcome expected;
    } cases[] = {
        {AXWindowStateResolution::changed(), Outcome::minimized()},
        {AXWindowStateResolution::failed(Failure::minimizeNotSupported),
            Outcome::failed(Failure::minimizeNotSupported)},
    };
    // Leaves 2 as the lowest managed number. That is what minimizing reports, although it passes
    // on no display.
    screens->assignDisplay(QString::number(first.displayID), std::nullopt);
    for (const auto& item : cases) {
        published.clear();
        mover->answerMinimize(item.answer);

        manager->minimizeActiveWindow();

        ASSERT_TRUE(waitForPublished(1));
        EXPECT_EQ(
            published[0].result, (ActiveWindowMoveResult {2, editor, Placement::minimize(), item.expected}));
        EXPECT_EQ(published[0].display, std::nullopt);
    }
    // The first call is already the minimizing itself, so no frame was read before it.
    EXPECT_EQ(mover->calls().front(), (Call {"minimize", process, std::nullopt, std::nullopt}));
    EXPECT_TRUE(focusing.requests.empty());
}

TEST_F(ActiveWindowMoveManagerTest, OnlyTheNewestCommandPublishes)
{
    mover->answerMoves(movedTo(onSecond));
    mover->answerFrame(onFirst);
    // Keeps back the answer to the move. The frame read is still answered, or the newer command
    // could not get as far as "fill" below.
    mover->hold();
    manager->moveActiveWindowToScreen(2);
    // The older command must have reached the mover, so that it is replaced while running and not
    // while waiting to start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mover->calls().size() == 1; }));

    // The newer command stops the older one, whose answer comes back and is dropped.
    manager->maximizeActiveWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mover->calls().back().operation == "fill"; }));
    EXPECT_TRUE(published.empty());
    EXPECT_FALSE(manager->lastResult());

    mover->letGo();
    // The older command's late answer has to arrive before the counts are taken, or a wrongly
    // published result could be missed.
    ASSERT_TRUE(settled());
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].result.placement, Placement::maximize());
    // The dropped command must not start a focus return either, since that would compete with the
    // newer one for the pointer.
    EXPECT_EQ(focusing.requests.size(), 1u);
}

TEST_F(ActiveWindowMoveManagerTest, AnEarlyRefusalStillDropsTheCommandBeforeIt)
{
    // Once while the mover works, once while the focus return runs.
    for (const bool duringFocusReturn : {false, true}) {
        SCOPED_TRACE(duringFocusReturn ? "during the focus return" : "while the mover works");
        published.clear();
        // Keeps the focus return open in the second round. In the first the command is not meant
        // to get that far.
        focusing.immediateResult.reset();
        mover->answerMoves(movedTo(onFirst));
        mover->answerFrame(onFirst);
        if (!duringFocusReturn)
            mover->hold();
        manager->maximizeActiveWindow();
        if (duringFocusReturn)
            ASSERT_TRUE(QTest::qWaitFor([&] { return focusing.hasPendingRequest(); }));
        else
            ASSERT_TRUE(QTest::qWaitFor([&] {
                // The frame read comes before "fill", so waiting for just any call could go on
                // while the window is still being measured. One copy of the calls serves both
                // conditions.
                const auto calls = mover->calls();
                return !calls.empty() && calls.back().operation == "fill";
            }));

        // No display has number 5, so this command ends in the early checks and publishes before
        // it returns.
        manager->moveActiveWindowToScreen(5);
        ASSERT_EQ(published.size(), 1u);
        EXPECT_EQ(published[0].result.outcome, Outcome::targetDisplayUnavailable());

        mover->letGo();
        ASSERT_TRUE(settled());
        // In the first round the dropped command must not start a focus return after its late
        // answer; in the second the running one must have been cancelled.
        EXPECT_FALSE(focusing.hasPendingRequest());
        EXPECT_EQ(published.size(), 1u);
    }
}

TEST_F(ActiveWindowMoveManagerTest, KeepsThePreviousResultUntilTheNextOnePublishes)
{
    // No display has number 7, so this publishes a refusal at once and leaves a result to be kept.
    manager->moveActiveWindowToScreen(7);
    const auto previous = manager->lastResult();
    ASSERT_TRUE(previous);

    mover->answerMinimize(AXWindowStateResolution::changed());
    mover->hold();
    manager->minimizeActiveWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mover->calls().empty(); }));
    // Starting a command does not clear the last result; readers see the old one until the new one
    // replaces it.
    EXPECT_EQ(manager->lastResult(), previous);

    mover->letGo();
    // The count includes the refusal from the start of the test, as `published` is not cleared in
    // between.
    ASSERT_TRUE(waitForPublished(2));
    EXPECT_EQ(manager->lastResult()->outcome, Outcome::minimized());
}

TEST_F(ActiveWindowMoveManagerTest, AFocusReturnAbandonedByAnotherCallerPublishesNothing)
{
    focusing.immediateResult.reset();
    mover->answerMoves(movedTo(onSecond));
    manager->moveActiveWindowToScreen(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusing.hasPendingRequest(); }));

    // The cursor mover starts a jump of its own.
    focusing.cancelCurrent();
    // A cancelled focus return sends no result, so the manager has to become idle without one. It
    // publishes nothing even though the window itself was moved.
    ASSERT_TRUE(settled());
    EXPECT_TRUE(published.empty());
    EXPECT_FALSE(manager->lastResult());
}

TEST_F(ActiveWindowMoveManagerTest, WorkAbandonedOnAHungWindowManagerKeepsTheMoverUntilItEnds)
{
    // The test keeps its own share of the latch, so it can still release the blocked call after
    // the manager and the mover's handle are gone.
    const auto opened = std::make_shared<std::latch>(1);
    mover->answerFrame(onFirst);
    mover->hangUntil(opened);
    manager->maximizeActiveWindow();
    // The frame read has to be under way, or the manager's end would find nothing running to
    // abandon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mover->calls().empty(); }));

    // The manager waits for the frame read up to its runner's bound and abandons it, as the program does
    // on a quit; the program's own handle on the mover goes right after.
    manager.reset();
    const std::weak_ptr<FakeAXWindowMoving> abandoned = mover;
    mover.reset();
    // With the manager and the test's handle gone, it is the blocked read that keeps the mover in
    // existence.
    EXPECT_FALSE(abandoned.expired());

    opened->count_down();
    EXPECT_TRUE(QTest::qWaitFor([&] { return abandoned.expired(); }));
    // The read ends after the manager is gone, so its answer must lead to no publication.
    EXPECT_TRUE(published.empty());
}

namespace {

// Kept outside the test because a Qt message handler is a plain function and cannot capture
// anything.
std::vector<std::pair<QString, QString>> loggedLines;

void recordLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Messages of other levels are left out, so they cannot upset the exact comparison of the
    // lines.
    if (type == QtDebugMsg)
        loggedLines.emplace_back(QString::fromLatin1(context.category), message);
}

}  // namespace

TEST_F(ActiveWindowMoveManagerTest, LogsEveryPublishedResultBeforeHandingItOn)
{
    loggedLines.clear();
    std::size_t linesWhenHandedOn = 0;
    // Replaces the fixture's manager with one whose callback notes how many lines had been logged
    // when it was called.
    manager = std::make_unique<ActiveWindowMoveManager>(
        *screens, applications, mover, focusing, [] { return true; },
        [&](const ActiveWindowMoveResult&, const std::optional<DisplayInfo>&) {
            linesWhenHandedOn = loggedLines.size();
        });
    // The handler applies to the whole process, so it is installed just around the command and put
    // back before the checks. The refusal is published inside the call, so its line falls within
    // that span.
    const QtMessageHandler previous = qInstallMessageHandler(recordLogLine);
    manager->moveActiveWindowToScreen(5);
    qInstallMessageHandler(previous);

    const std::pair expected {QStringLiteral("com.velderan.pintrel.WindowControl"),
        QStringLiteral("Window control result: Screen 5 is unavailable")};
    EXPECT_EQ(loggedLines, (std::vector {expected}));
    // A 1 means the line was already logged when the callback ran; the opposite order would give
    // 0.
    EXPECT_EQ(linesWhenHandedOn, 1u);
}

TEST_F(ActiveWindowMoveManagerTest, TheDisplayHoldingMostOfTheWindow)
{
    const std::vector<DisplayInfo> displays {numbered(first, 1), numbered(second, 2)};
    // What counts is the area shared with a visible frame. A window from x 1240 to 1640 has 200
    // points on either side of 1440, so the shares are equal and the first in the list wins. Moved
    // to 1400 it has 40 points on the left and 360 on the right, and display 22 wins.
    const struct {
        const char* name;
        Rect frame;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {"equal shares go to the earlier display", {1240, 100, 400, 300}, 11},
        {"the larger share wins", {1400, 100, 400, 300}, 22},
        {"the menu bar is not part of the visible frame", {0, 0, 1440, 25}, std::nullopt},
        {"touching edges share nothing", {-400, 0, 400, 300}, std::nullopt},
        {"off every display", {-900, -900, 400, 300}, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const auto found = ActiveWindowMoveManager::displayContainingMostOf(item.frame, displays);
        EXPECT_EQ(found ? std::optional(found->displayID) : std::nullopt, item.expected);
    }
    // An empty list gives no display, just as a window off every display does.
    EXPECT_FALSE(ActiveWindowMoveManager::displayContainingMostOf(onFirst, {}));
}

TEST_F(ActiveWindowMoveManagerTest, TheAdjacentDisplayGoesByPositionAndWrapsAround)
{
    // The numbers leave gaps, so adding or subtracting 1 would miss: going left from number 3 must
    // lead to number 1, the neighbour in the list.
    const std::vector<DisplayInfo> three {numbered(first, 1), numbered(second, 3), numbered(third, 5)};
    // With two displays both directions lead to the other one, as stepping back from the first
    // wraps to the last.
    const std::vector<DisplayInfo> two {numbered(first, 1), numbered(second, 2)};
    // A single display has no neighbour; wrapping around to itself does not count as a move.
    const std::vector<DisplayInfo> one {numbered(first, 1)};
    const struct {
        const char* name;
        const std::vector<DisplayInfo>& displays;
        Rect frame;
        // Right and down step forward through the list, left and up step back, and both wrap at
        // the ends: up from the first gives 33, down from the last gives 11.
        ScreenDirection direction;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {"right from the last", three, onThird, ScreenDirection::right, 11},
        {"up from the first", three, onFirst, ScreenDirection::up, 33},
        {"down from number 5", three, onThird, ScreenDirection::down, 11},
        {"left from number 3", three, onSecond, ScreenDirection::left, 11},
        {"two displays, forward", two, onFirst, ScreenDirection::right, 22},
        {"two displays, backward", two, onFirst, ScreenDirection::left, 22},
        {"off every display", three, {-900, -900, 400, 300}, ScreenDirection::right, std::nullopt},
        {"one display", one, onFirst, ScreenDirection::right, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const auto found
            = ActiveWindowMoveManager::adjacentDisplay(item.frame, item.direction, item.displays);
        EXPECT_EQ(found ? std::optional(found->displayID) : std::nullopt, item.expected);
    }
}

}  // namespace move_manager_test
