/*
 * Checks moving, tiling, maximizing and minimizing of a process's active window against a fake
 * window system and a manual clock. The fake records calls, so the tests compare both the returned
 * resolution and the exact order of writes. A command reads the window's state, may refuse it,
 * writes size and position, then rereads until the result is confirmed or time runs out. A layout
 * that is not confirmed is undone, except when the command was cancelled. Frames have their origin
 * at the bottom left with y growing upwards, while writes name the top left corner, so a written y
 * is the frame's y plus its height.
 */
#include "Services/WindowControl/SystemAXWindowMover.h"

#include "fakes/FakeWindowSystem.h"
#include "fakes/ManualClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumaro;
using lumaro::testing::FakeWindowSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace lumaro {

// These printers must sit in the namespace of the types they print, because GoogleTest finds them
// by argument-dependent lookup.
void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.w << ", " << rect.h << ")";
}

void PrintTo(const AXWindowMoveResolution& resolution, std::ostream* out)
{
    // A resolution without a target is taken to hold a failure, which is dereferenced below
    // without a further check.
    if (const auto target = resolution.target()) {
        *out << "moved ";
        PrintTo(target->frame, out);
    } else {
        *out << "failed " << int(*resolution.failure());
    }
}

void PrintTo(const AXWindowStateResolution& resolution, std::ostream* out)
{
    *out << (resolution.failure() ? "failed " + std::to_string(int(*resolution.failure())) : "changed");
}

}  // namespace lumaro

namespace ax_window_mover_test {

using Failure = ActiveWindowMoveFailure;
using Writes = std::vector<std::string>;

namespace {

constexpr std::int32_t process = 42;
constexpr WindowSystem::Window window = 7;
// Display 1 at the desktop origin, display 2 to its right; both frames are their visible frames.
const Rect display1(0, 0, 1920, 1080);
// Its bottom edge is at 56, so its top is at 56 + 1024 = 1080, level with the top of display 1.
const Rect display2(1920, 56, 1280, 1024);
const Rect leftHalf(0, 0, 960, 1080);
const Rect rightHalf(960, 0, 960, 1080);
// With y growing upwards, the top half is the one that starts at 540.
const Rect topHalf(0, 540, 1920, 540);

// Holds one process with one normal window, plus wrappers that run the mover's commands on it. The
// fake system, the stop source and the display flag are read again for each command, so a test can
// replace them between cases without building a new mover.
class SystemAXWindowMoverTest : public ::testing::Test {
public:
    SystemAXWindowMoverTest() { windows->processes[process] = {window, {{window, WindowRole::normal}}}; }

    // Replaces only the frame. Other properties set on the same fake window stay in force, so a
    // loop has to reset them or start with a new fake. The returned reference lets the caller
    // adjust the window further.
    FakeWindowSystem::FakeWindow& addWindow(const Rect& frame)
    {
        auto& state = windows->windows[window];
        state.frame = frame;
        return state;
    }
    // The frame the fake window now has.
    Rect frameNow() const { return *windows->windows[window].frame; }
    // Counts the writes that start with the prefix; rfind() with position 0 looks only at the
    // start of the string. The writes are copied first so that both iterators belong to the same
    // container.
    std::size_t count(const std::string& prefix) const
    {
        const Writes all = windows->writes();
        return std::count_if(
            all.begin(), all.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }

    AXWindowMoveResolution moveTo(const Rect& visibleFrame)
    {
        // The token is taken at the time of the call, so it belongs to the stop source the test
        // has set up last.
        return mover.moveActiveWindow(process, visibleFrame, stop.get_token());
    }
    AXWindowMoveResolution tile(const Rect& frame, ScreenDirection direction)
    {
        return mover.arrangeActiveWindow(process, frame, direction, stop.get_token());
    }
    AXWindowMoveResolution fill(const Rect& frame)
    {
        return mover.fillActiveWindow(process, frame, stop.get_token());
    }
    static AXWindowMoveResolution moved(const Rect& frame)
    {
        return AXWindowMoveResolution::moved({process, frame});
    }
    static AXWindowMoveResolution failed(Failure failure) { return AXWindowMoveResolution::failed(failure); }

    // Shared with the mover, so the time that a test advances is the time the mover's deadlines
    // are measured in.
    std::shared_ptr<ManualClock> sharedClock = std::make_shared<ManualClock>();
    ManualClock& clock = *sharedClock;
    std::shared_ptr<FakeWindowSystem> windows = std::make_shared<FakeWindowSystem>();
    bool hasDisplay = true;
    std::stop_source stop;
    // Declared last, as it uses the clock above. The factory looks up windows and hasDisplay when
    // it is called, and a null system stands for a missing display.
    SystemAXWindowMover mover {{},
        [this](std::chrono::milliseconds) { return hasDisplay ? windows : std::shared_ptr<WindowSystem> {}; },
        sharedClock};
};

}  // namespace

TEST_F(SystemAXWindowMoverTest, RefusesBeforeWritingAnything)
{
    // Small enough for display 2 without resizing, so a refusal comes from the arranged condition
    // and not from the size.
    const Rect fitting(100, 100, 400, 300);
    const struct {
        const char* name;
        std::function<void(SystemAXWindowMoverTest&)> arrange;
        Failure expected;
    } cases[] = {
        {"cancelled before the window is looked up", [](auto& test) { test.stop.request_stop(); },
            Failure::accessibilityTimedOut},
        {"no display", [](auto& test) { test.hasDisplay = false; }, Failure::noWindow},
        {"no window", [](auto& test) { test.windows->processes.clear(); }, Failure::noWindow},
        {"only a utility window",
            [](auto& test) {
                test.windows->processes[process] = {std::nullopt, {{window, WindowRole::other}}};
            },
            Failure::noWindow},
        {"full screen", [](auto& test) { test.windows->windows[window].fullScreen = true; },
            Failure::fullScreenWindow},
        {"minimized", [](auto& test) { test.windows->windows[window].minimized = true; },
            Failure::minimizedWindow},
        {"not movable", [](auto& test) { test.windows->windows[window].movable = false; },
            Failure::positionNotSettable},
        {"frame unreadable", [](auto& test) { test.windows->windows[window].frame.reset(); },
            Failure::windowFrameUnavailable},
        {"deadline passed while reading",
            [](auto& test) {
                // Time jumps while the frame is being read, so the deadline has passed before the
                // first write would be made.
                test.windows->onCall = [&test](const std::string& call) {
                    if (call == "frame")
                        test.clock.advance(std::chrono::seconds(2));
                };
            },
            Failure::accessibilityTimedOut},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        SystemAXWindowMoverTest& test = *this;
        // Cases change the fake in different ways, so each starts with a new one.
        windows = std::make_shared<FakeWindowSystem>();
        windows->processes[process] = {window, {{window, WindowRole::normal}}};
        addWindow(fitting);
        hasDisplay = true;
        // A stop request cannot be withdrawn, so the source itself is replaced.
        stop = {};
        item.arrange(test);
        EXPECT_EQ(moveTo(display2), failed(item.expected));
        EXPECT_THAT(windows->writes(), IsEmpty());
        // A command cancelled beforehand must not even read from the window system.
        if (stop.stop_requested()) {
            EXPECT_THAT(windows->calls, IsEmpty());
        }
    }
}

TEST_F(SystemAXWindowMoverTest, UnreadableFullScreenAndMinimizedStatesCountAsFalse)
{
    auto& state = addWindow({100, 100, 400, 300});
    // An empty optional stands for a state that could not be read, which must not block the move
    // the way a true value does.
    state.fullScreen.reset();
    state.minimized.reset();
    EXPECT_EQ(moveTo(display2), moved({2360, 418, 400, 300}));
}

TEST_F(SystemAXWindowMoverTest, MovesAFittingWindowToTheDisplayCentreWithThePositionAlone)
{
    auto& state = addWindow({100, 100, 400, 300});
    // Proves that a fitting window needs no resizing: one that refuses it can still be moved.
    state.resizable = false;
    // Centred on display 2: x is 1920 + (1280 - 400) / 2 = 2360 and y is 56 + (1024 - 300) / 2 =
    // 418. The write below names the top edge, 418 + 300 = 718.
    EXPECT_EQ(moveTo(display2), moved({2360, 418, 400, 300}));
    EXPECT_THAT(windows->writes(), ElementsAre("setTopLeft 2360,718"));
}

TEST_F(SystemAXWindowMoverTest, ShrinksAWindowLargerThanTheDisplayAndWritesItAgainInASecondPass)
{
    addWindow({0, 0, 1900, 1070});
    // Both sides exceed display 2, so the window takes the whole visible frame, with its top at 56
    // + 1024 = 1080.
    EXPECT_EQ(moveTo(display2), moved({1920, 56, 1280, 1024}));
    EXPECT_THAT(windows->writes(),
        ElementsAre(
            "setSize 1280x1024", "setTopLeft 1920,1080", "setSize 1280x1024", "setTopLeft 1920,1080"));
    EXPECT_EQ(clock.sleeps.front(), clockDuration(0.02));
}

TEST_F(SystemAXWindowMoverTest, AWindowThatMustShrinkButCannotBeResizedIsRefused)
{
    auto& state = addWindow({0, 0, 1900, 1070});
    // The refusal has to come before any write, or the window would be left moved but still too
    // large.
    state.resizable = false;
    EXPECT_EQ(moveTo(display2), failed(Failure::resizeNotSupported));
    EXPECT_THAT(windows->writes(), IsEmpty());
}

TEST_F(SystemAXWindowMoverTest, VerificationRereadsUntilTheWindowIsOnTheDisplay)
{
    auto& state = addWindow({100, 100, 400, 300});
    // The fake drops the writes, so only the scripted reads below decide what verification sees.
    state.ignoresFrameWrites = true;
    // One read in the middle is empty: an unreadable frame counts as not there yet and does not
    // end verification. The single write expected below shows that the move is reread, not
    // repeated.
    state.scriptedFrameReads = {Rect(100, 100, 400, 300), Rect(100, 100, 400, 300), std::nullopt,
        Rect(100, 100, 400, 300), Rect(2360, 418, 400, 300)};
    // The first read is the starting frame; verification reads the rest.
    EXPECT_EQ(moveTo(display2), moved({2360, 418, 400, 300}));
    EXPECT_THAT(windows->writes(), ElementsAre("setTopLeft 2360,718"));
}

TEST_F(SystemAXWindowMoverTest, AnUnverifiedMoveToADisplayPutsTheWindowBack)
{
    const struct {
        const char* name;
        Rect start;
        // Holds the writes of the move followed by those of the restore. A move by position alone
        // is undone by position alone, to the old top 100 + 300 = 400. After a resize the restore
        // writes size, position and size again.
        Writes expected;
    } cases[] = {
        {"fitting window", {100, 100, 400, 300}, {"setTopLeft 2360,718", "setTopLeft 100,400"}},
        {"shrunk window", {0, 0, 1900, 1070},
            {"setSize 1280x1024", "setTopLeft 1920,1080", "setSize 1280x1024", "setTopLeft 1920,1080",
                "setSize 1900x1070", "setTopLeft 0,1070", "setSize 1900x1070"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        windows->calls.clear();
        addWindow(item.start).ignoresFrameWrites = true;
        EXPECT_EQ(moveTo(display2), failed(Failure::accessibilityWriteFailed));
        EXPECT_EQ(windows->writes(), item.expected);
    }
}

TEST_F(SystemAXWindowMoverTest, AFailedFirstWriteRestoresTheStartingFrame)
{
    addWindow({0, 0, 1900, 1070});
    windows->failingWrites = {"setSize"};
    EXPECT_EQ(moveTo(display2), failed(Failure::accessibilityWriteFailed));
    // The failed size write ends the move before any position is written. The restore still goes
    // through all three writes, although its own size writes fail too.
    EXPECT_THAT(windows->writes(),
        ElementsAre("setSize 1280x1024", "setSize 1900x1070", "setTopLeft 0,1070", "setSize 1900x1070"));

    windows->calls.clear();
    // The same failed write is reported differently by a tile: layoutDidNotConverge instead of
    // accessibilityWriteFailed.
    EXPECT_EQ(tile(rightHalf, ScreenDirection::right), failed(Failure::layoutDidNotConverge));
    EXPECT_THAT(windows->writes(),
        ElementsAre("setSize 960x1080", "setSize 1900x1070", "setTopLeft 0,1070", "setSize 1900x1070"));
}

TEST_F(SystemAXWindowMoverTest, ACancelledMoveLeavesTheWindowToTheNewerCommand)
{
    // Cancelled or timed out during verification, after the window was moved off the display.
    const struct {
        const char* name;
        // Both cases fail with the same code, and only the writes tell them apart. After a
        // deadline the old position is written back; after a cancellation nothing more is written,
        // since the restore could overwrite what the newer command has done.
        bool cancel;
        Writes expected;
    } cases[] = {
        {"deadline", false, {"setTopLeft 2360,718", "setTopLeft 100,400"}},
        {"cancelled", true, {"setTopLeft 2360,718"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        stop = {};
        windows->calls.clear();
        addWindow({100, 100, 400, 300}).ignoresFrameWrites = true;
        // Runs when the mover waits, which here is during verification, so the first position
        // write has already been made.
        clock.onSleep = [&] {
            if (item.cancel)
                stop.request_stop();
            else
                clock.advance(std::chrono::seconds(2));
        };
        EXPECT_EQ(moveTo(display2), failed(Failure::accessibilityWriteFailed));
        EXPECT_EQ(windows->writes(), item.expected);
    }
}

TEST_F(SystemAXWindowMoverTest, AMaximizedWindowIsUnmaximizedByTheWritesAndMaximizedAgainWhenTheMoveFails)
{
    auto& state = addWindow({0, 0, 1920, 1080});
    state.maximized = MaximizedState {true, true};
    // Its size goes away with the state, so the size is written even though it fits.
    EXPECT_EQ(moveTo(display2), moved({1920, 56, 1280, 1024}));
    EXPECT_EQ(windows->writes().front(), "setSize 1280x1024");
    // The size and position writes drop the state by themselves, so a successful move does not
    // touch it explicitly.
    EXPECT_EQ(count("setMaximized"), 0u);

    windows->calls.clear();
    // The move above changed the frame, so the starting point is set up again.
    state.frame = Rect(0, 0, 1920, 1080);
    state.maximized = MaximizedState {true, false};
    state.ignoresFrameWrites = true;
    EXPECT_EQ(moveTo(display2), failed(Failure::accessibilityWriteFailed));
    // Maximized along one axis only, the window must get back just that axis, and as the last
    // write, because size and position writes would drop the state again.
    EXPECT_EQ(windows->writes().back(), "setMaximized vertical");
}

TEST_F(SystemAXWindowMoverTest, ATileTheWindowAlreadyHasWritesNothing)
{
    // One point short of the 960 x 1080 tile on each side, which is close enough to count as
    // already tiled. The resolution reports the window's real frame, not the one asked for.
    addWindow({0, 0, 959, 1079});
    EXPECT_EQ(tile(leftHalf, ScreenDirection::left), moved({0, 0, 959, 1079}));
    EXPECT_THAT(windows->writes(), IsEmpty());
}

TEST_F(SystemAXWindowMoverTest, TilesPinTheSettledSizeToTheTilesCorner)
{
    const struct {
        const char* name;
        Rect target;
        ScreenDirection direction;
        // The fake window does not go below this size, which makes it settle larger than the tile.
        Size minimumSize;
        // The size comes first, because the position depends on the size the window really takes.
        // A right tile keeps its right edge: 1920 - 1100 = 820. A bottom tile keeps its bottom
        // edge at 0, so a height of 600 puts the top at 600. Left and top tiles keep the corner
        // they already have.
        Writes expected;
        Rect result;
    } cases[] = {
        {.name = "left",
            .target = leftHalf,
            .direction = ScreenDirection::left,
            .minimumSize = {1, 1},
            .expected = {"setSize 960x1080", "setTopLeft 0,1080"},
            .result = leftHalf},
        {.name = "top",
            .target = topHalf,
            .direction = ScreenDirection::up,
            .minimumSize = {1, 1},
            .expected = {"setSize 1920x540", "setTopLeft 0,1080"},
            .result = topHalf},
        {.name = "right, wider than the tile",
            .target = rightHalf,
            .direction = ScreenDirection::right,
            .minimumSize = {1100, 1},
            .expected = {"setSize 960x1080", "setTopLeft 820,1080"},
            .result = {820, 0, 1100, 1080}},
        {.name = "bottom, taller than the tile",
            .target = {0, 0, 1920, 540},
            .direction = ScreenDirection::down,
            .minimumSize = {1, 600},
            .expected = {"setSize 1920x540", "setTopLeft 0,600"},
            .result = {0, 0, 1920, 600}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        windows->calls.clear();
        addWindow({300, 200, 800, 600}).minimumSize = item.minimumSize;
        EXPECT_EQ(tile(item.target, item.direction), moved(item.result));
        EXPECT_EQ(windows->writes(), item.expected);
    }
}

TEST_F(SystemAXWindowMoverTest, TheTileSizeSettlesOnTwoAgreeingReads)
{
    auto& state = addWindow({300, 200, 800, 600});
    state.minimumSize = {1100, 1};
    // After the starting frame: the settling reads see the window grow until two agree.
    state.scriptedFrameReads = {
        Rect(300, 200, 800, 600), Rect(0, 0, 1000, 1080), Rect(0, 0, 1050, 1080), Rect(0, 0, 1050.3, 1080)};
    // Placed by the last settled width; the window's real width then decides the verification.
    EXPECT_EQ(tile(rightHalf, ScreenDirection::right), moved({869.7, 0, 1100, 1080}));
    EXPECT_EQ(windows->writes().back(), "setTopLeft 869.7,1080");
    // One 10 ms wait for each of the three settling reads.
    EXPECT_EQ(std::count(clock.sleeps.begin(), clock.sleeps.end(), clockDuration(0.01)), 3);
}

TEST_F(SystemAXWindowMoverTest, AWindowThatCannotBeResizedButHasTheTileSizeIsPlaced)
{
    // The width is 0.4 over the tile's 960, which still counts as the same size, so a window that
    // cannot be resized is not refused.
    auto& state = addWindow({500, 0, 960.4, 1080});
    state.resizable = false;
    EXPECT_EQ(tile(leftHalf, ScreenDirection::left), moved({0, 0, 960.4, 1080}));
    // The size is asked for all the same; the window keeps its own.
    EXPECT_THAT(windows->writes(), ElementsAre("setSize 960x1080", "setTopLeft 0,1080"));

    // At 700 points wide the window would have to grow, and that it cannot do.
    state.frame = Rect(500, 0, 700, 1080);
    EXPECT_EQ(tile(leftHalf, ScreenDirection::left), failed(Failure::resizeNotSupported));
}

TEST_F(SystemAXWindowMoverTest, ATileThatDoesNotSettleIsUndone)
{
    const struct {
        const char* name;
        std::function<void(SystemAXWindowMoverTest&)> arrange;
        // In the first case the window settles at 1700 points, is placed, and then fails
        // verification against a tile of 960. In the second, time runs out before the size has
        // settled, so no tile position is written. Both end with the restore, whose top is 200 +
        // 600 = 800, even though the deadline has passed in the second.
        Writes expected;
    } cases[] = {
        {"far wider than the tile",
            [](auto& test) {
                test.windows->windows[window].minimumSize = {1700, 1};
            },
            {"setSize 960x1080", "setTopLeft 0,1080", "setSize 800x600", "setTopLeft 300,800",
                "setSize 800x600"}},
        {"deadline while settling",
            [](auto& test) { test.clock.onSleep = [&test] { test.clock.advance(std::chrono::seconds(2)); }; },
            {"setSize 960x1080", "setSize 800x600", "setTopLeft 300,800", "setSize 800x600"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        windows->calls.clear();
        // Resets the minimum left by the case before, and has to come before arrange(), which may
        // set a new one.
        addWindow({300, 200, 800, 600}).minimumSize = {1, 1};
        clock.onSleep = nullptr;
        item.arrange(*this);
        EXPECT_EQ(tile(leftHalf, ScreenDirection::left), failed(Failure::layoutDidNotConverge));
        EXPECT_EQ(windows->writes(), item.expected);
    }
}

TEST_F(SystemAXWindowMoverTest, MaximizeWritesThePositionThenSizeAndPositionUntilTheWindowFills)
{
    addWindow({300, 200, 800, 600});
    EXPECT_EQ(fill(display1), moved(display1));
    // A first position write is followed by one attempt, which writes position and size. The frame
    // then matches, so no second attempt is made.
    EXPECT_THAT(
        windows->writes(), ElementsAre("setTopLeft 0,1080", "setTopLeft 0,1080", "setSize 1920x1080"));
    EXPECT_THAT(clock.sleeps, ElementsAre(clockDuration(0.15), clockDuration(0.15)));
}

TEST_F(SystemAXWindowMoverTest, MaximizingAWindowOfTheRightSizeOnlyPlacesIt)
{
    // Only x is off, by 10 points. The window refuses resizing, so the command succeeds only
    // because it needs no size write.
    auto& state = addWindow({10, 0, 1920, 1080});
    state.resizable = false;
    EXPECT_EQ(fill(display1), moved(display1));
    EXPECT_THAT(windows->writes(), ElementsAre("setTopLeft 0,1080"));
}

TEST_F(SystemAXWindowMoverTest, AMaximizeNearTheFrameEndsOnceTheWindowStopsChanging)
{
    // The window keeps a maximum height 40 points short: near the frame, never exact.
    addWindow({300, 200, 800, 600}).maximumSize = {100000, 1040};
    // The top edge is held at 1080, so a height of 1040 leaves the bottom at 40.
    EXPECT_EQ(fill(display1), moved({0, 40, 1920, 1040}));
    // The second attempt finds the same frame as the first, and that ends the loop well before the
    // limit of six attempts.
    EXPECT_EQ(count("setSize"), 2u);
}

TEST_F(SystemAXWindowMoverTest, AMaximizeThatNeverComesNearIsUndone)
{
    const struct {
        const char* name;
        double operationTimeout;
        std::size_t attempts;
    } cases[] = {
        // Six attempts, then verification refuses the frame.
        {"all attempts", 10, 6},
        // Five attempts of 0.3 s fill the 1.5 s; the late verification reads nothing.
        {"into the deadline", 1.5, 5},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        windows->calls.clear();
        // Far below the display's 1920 x 1080, so the result is not accepted as near the frame.
        addWindow({300, 200, 800, 600}).maximumSize = {1000, 600};
        // The timeouts are given at construction, so each case builds its own mover on the shared
        // clock.
        SystemAXWindowMover limited(
            {0.2f, item.operationTimeout}, [this](std::chrono::milliseconds) { return windows; },
            sharedClock);
        // The empty token can never be stopped, so only the attempt limit or the deadline ends the
        // command.
        EXPECT_EQ(limited.fillActiveWindow(process, display1, {}), failed(Failure::layoutDidNotConverge));
        // The attempts' size writes, then the restore's two.
        EXPECT_EQ(count("setSize"), item.attempts + 2);
        EXPECT_EQ(windows->writes().back(), "setSize 800x600");
        // The starting size lies within the maximum, so the restore really takes effect and can be
        // checked on the frame itself.
        EXPECT_EQ(frameNow(), Rect(300, 200, 800, 600));
    }
}

TEST_F(SystemAXWindowMoverTest, MinimizesAndRestoresWithConfirmation)
{
    const struct {
        const char* name;
        bool minimized;
        std::function<void(SystemAXWindowMoverTest&)> arrange;
        AXWindowStateResolution expected;
        // A window already in the wanted state succeeds without a write, while an unreadable state
        // is treated as not yet there and is written. The write is made once at most: missing
        // confirmation leads to more reads, not to another write. Running out of reads gives
        // accessibilityWriteFailed, and running out of time gives accessibilityTimedOut.
        Writes writes;
    } cases[] = {
        {"minimize", true, [](auto&) {}, AXWindowStateResolution::changed(), {"minimize"}},
        {"restore", false, [](auto& test) { test.windows->windows[window].minimized = true; },
            AXWindowStateResolution::changed(), {"restore"}},
        {"already minimized", true, [](auto& test) { test.windows->windows[window].minimized = true; },
            AXWindowStateResolution::changed(), {}},
        {"state unreadable at first", true,
            [](auto& test) { test.windows->windows[window].minimized.reset(); },
            AXWindowStateResolution::changed(), {"minimize"}},
        {"not minimizable", true, [](auto& test) { test.windows->windows[window].minimizable = false; },
            AXWindowStateResolution::failed(Failure::minimizeNotSupported), {}},
        {"write fails", true, [](auto& test) { test.windows->failingWrites = {"minimize"}; },
            AXWindowStateResolution::failed(Failure::accessibilityWriteFailed), {"minimize"}},
        {"never confirmed", true, [](auto& test) { test.windows->windows[window].ignoresMinimize = true; },
            AXWindowStateResolution::failed(Failure::accessibilityWriteFailed), {"minimize"}},
        {"not confirmed before the deadline", true,
            [](auto& test) {
                test.windows->windows[window].ignoresMinimize = true;
                // Each wait costs a whole second, so the deadline passes before the confirmation
                // reads are used up.
                test.clock.onSleep = [&test] { test.clock.advance(std::chrono::seconds(1)); };
            },
            AXWindowStateResolution::failed(Failure::accessibilityTimedOut), {"minimize"}},
        {"cancelled", true, [](auto& test) { test.stop.request_stop(); },
            AXWindowStateResolution::failed(Failure::accessibilityTimedOut), {}},
        {"no window", true, [](auto& test) { test.windows->processes.clear(); },
            AXWindowStateResolution::failed(Failure::noWindow), {}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        windows = std::make_shared<FakeWindowSystem>();
        windows->processes[process] = {window, {{window, WindowRole::normal}}};
        addWindow({100, 100, 400, 300});
        stop = {};
        // The clock outlives the case, so a hook left by an earlier one would go on advancing it.
        clock.onSleep = nullptr;
        item.arrange(*this);
        EXPECT_EQ(mover.setActiveWindowMinimized(process, item.minimized, stop.get_token()), item.expected);
        EXPECT_EQ(windows->writes(), item.writes);
    }
}

TEST_F(SystemAXWindowMoverTest, ReadsTheFirstCandidatesFrame)
{
    // Window 8 is the active one, although it is a dialog and listed second, so it comes before
    // window 7.
    windows->processes[process] = {8, {{window, WindowRole::normal}, {8, WindowRole::dialog}}};
    windows->windows[8].frame = Rect(10, 20, 300, 200);
    addWindow({100, 100, 400, 300});
    EXPECT_EQ(mover.activeWindowFrame(process), Rect(10, 20, 300, 200));

    windows->windows[8].frame.reset();
    // An unreadable frame gives no result; the command does not fall back to window 7, whose frame
    // could be read.
    EXPECT_EQ(mover.activeWindowFrame(process), std::nullopt);
    windows->processes.clear();
    EXPECT_EQ(mover.activeWindowFrame(process), std::nullopt);
}

}  // namespace ax_window_mover_test
