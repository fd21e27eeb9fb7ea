/*
 * Checks the window mover against a real window manager: each test shows a window of its own, has
 * it moved, tiled, maximized or minimized, and compares the frame that results. Two coordinate
 * systems meet here: X11 counts y downwards from the top, while the desktop rectangles count it
 * upwards, and outerFrame converts from the first to the second. Two tests go below the mover and
 * write frames through the window system directly, to pin down that a write has taken effect when
 * it returns.
 */
#include "support/DesktopTest.h"
#include "support/TestWindow.h"

#include "Models/ActiveWindowFocusGeometry.h"
#include "Models/HalfScreenWindowGeometry.h"
#include "Platform/DesktopCoordinates.h"
#include "Platform/Ewmh/EwmhWindowSystemPool.h"
#include "Services/Displays/RandrScreenProvider.h"
#include "Services/WindowControl/SystemAXWindowMover.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

using namespace lumaro;
using Failure = ActiveWindowMoveFailure;

class WindowMoverDesktopTest : public MonitorsDesktopTest {
protected:
    // Index 0 is the main display and 1 the other monitor.
    const Rect& visibleFrame(size_t display) const { return displays()[display].visibleFrame; }

    // The outer frame as the server and the window manager's _NET_FRAME_EXTENTS tell it.
    Rect outerFrame(const TestWindow& window) const
    {
        const RootRect client = window.clientArea();
        // Starts at zero, so a window without a frame, or one whose extents cannot be read, is
        // measured by its client area alone.
        xcb_ewmh_get_extents_reply_t extents {};
        xcb_ewmh_get_frame_extents_reply(
            x11().ewmh(), xcb_ewmh_get_frame_extents(x11().ewmh(), window.id()), &extents, nullptr);
        // The borders are added around the client area. A client of 400 by 300 at 200, 150 with
        // borders of 1 and a title bar of 20 gives 402 by 321 at 199, 130.
        return *desktopCoordinates.toDesktop(RootRect {client.x - int32_t(extents.left),
            client.y - int32_t(extents.top), client.width + int32_t(extents.left + extents.right),
            client.height + int32_t(extents.top + extents.bottom)});
    }

    bool hasState(const TestWindow& window, xcb_atom_t state) const
    {
        xcb_ewmh_get_atoms_reply_t atoms;
        // A window whose state cannot be read counts as not having it.
        if (!xcb_ewmh_get_wm_state_reply(
                x11().ewmh(), xcb_ewmh_get_wm_state(x11().ewmh(), window.id()), &atoms, nullptr))
            return false;
        const bool found
            = std::find(atoms.atoms, atoms.atoms + atoms.atoms_len, state) != atoms.atoms + atoms.atoms_len;
        // Frees the reply that the atoms lie in, so the search has to be finished and its result
        // stored before this.
        xcb_ewmh_get_atoms_reply_wipe(&atoms);
        return found;
    }
    bool isHidden(const TestWindow& window) const
    {
        return hasState(window, x11().ewmh()->_NET_WM_STATE_HIDDEN);
    }
    // The two directions are separate states, and a window that fills only one of them is not
    // maximized.
    bool isMaximized(const TestWindow& window) const
    {
        return hasState(window, x11().ewmh()->_NET_WM_STATE_MAXIMIZED_VERT)
            && hasState(window, x11().ewmh()->_NET_WM_STATE_MAXIMIZED_HORZ);
    }

    // Maximizes the window on the main display, whose visible frame it fills as far as its width allows.
    void maximize(const TestWindow& window, std::optional<double> maximumWidth = std::nullopt)
    {
        const Rect visible = visibleFrame(0);
        // The frame to wait for: a width limit of 600 on a wider display gives 600 at the left
        // edge, at full height.
        const Rect filled {visible.minX(), visible.minY(),
            std::min(visible.width(), maximumWidth.value_or(visible.width())), visible.height()};
        // The source type is the one for pagers and direct user actions, so the window manager
        // sees a request from outside the application.
        xcb_ewmh_request_change_wm_state(x11().ewmh(), x11().screenNumber(), window.id(),
            XCB_EWMH_WM_STATE_ADD, x11().ewmh()->_NET_WM_STATE_MAXIMIZED_VERT,
            x11().ewmh()->_NET_WM_STATE_MAXIMIZED_HORZ, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        // xcb holds requests back until they are flushed or a reply is awaited.
        xcb_flush(x11().connection());
        // openbox sets the state before it has framed the window to fill the visible frame.
        ASSERT_TRUE(waitUntil([&] {
            return isMaximized(window)
                && HalfScreenWindowGeometry::approximatelyMatches(outerFrame(window), filled);
        }));
    }

    // Connections kept between the operations, as the program keeps them.
    EwmhWindowSystemPool windowSystems;
    // Opens its connections from the pool above, which therefore has to be declared first: members
    // are destroyed in reverse order, so the mover goes before the pool it refers to.
    SystemAXWindowMover mover {{},
        [this](std::chrono::milliseconds timeout) { return windowSystems.open(timeout); },
        std::make_shared<SteadyClock>()};
    // The test windows belong to the test process itself, so its own number is what the mover is
    // given.
    const int32_t process = getpid();
};

TEST_F(WindowMoverDesktopTest, MovesADecoratedWindowToTheOtherMonitor)
{
    TestWindow window("_NET_WM_WINDOW_TYPE_NORMAL", 200, 150, 400, 300);
    ASSERT_TRUE(window.show());
    const Rect start = outerFrame(window);
    // The mover and the test's own measurement have to agree exactly before the move, or the
    // comparisons after it would mean little.
    ASSERT_EQ(mover.activeWindowFrame(process), start);

    const auto result = mover.moveActiveWindow(process, visibleFrame(1), {});
    ASSERT_EQ(result.kind(), AXWindowMoveResolution::Kind::moved);
    // The mover has to report where the window really ended up, which need not be exactly the
    // frame worked out below.
    EXPECT_EQ(result.target()->frame, outerFrame(window));
    const Rect expected = ActiveWindowFocusGeometry::constrainedWindowFrame(start, visibleFrame(1));
    EXPECT_TRUE(HalfScreenWindowGeometry::approximatelyMatches(outerFrame(window), expected));
    // The size written is the client's: the decorations come on top of it.
    EXPECT_EQ(window.clientArea().width, 400);
    EXPECT_EQ(window.clientArea().height, 300);
}

TEST_F(WindowMoverDesktopTest, TilesToEachHalfOfTheMonitorsVisibleFrame)
{
    // Starts at x 2100, on the second monitor, whose halves are tiled below.
    TestWindow window("_NET_WM_WINDOW_TYPE_NORMAL", 2100, 200, 500, 400);
    ASSERT_TRUE(window.show());
    const Rect visible = visibleFrame(1);
    // As y grows upwards, the upper half starts at midY and the lower one at minY: in a frame from
    // 0 to 1000, up covers 500 to 1000 and down 0 to 500.
    const struct {
        ScreenDirection direction;
        Rect tile;
    } cases[] = {
        {ScreenDirection::left, {visible.minX(), visible.minY(), visible.width() / 2, visible.height()}},
        {ScreenDirection::right, {visible.midX(), visible.minY(), visible.width() / 2, visible.height()}},
        {ScreenDirection::up, {visible.minX(), visible.midY(), visible.width(), visible.height() / 2}},
        {ScreenDirection::down, {visible.minX(), visible.minY(), visible.width(), visible.height() / 2}},
    };
    // All four run on the same window, so each tile starts out from the one before. The trace
    // names the direction that failed.
    for (const auto& item : cases) {
        SCOPED_TRACE(rawValue(item.direction).toStdString());
        const auto result = mover.arrangeActiveWindow(process, item.tile, item.direction, {});
        ASSERT_EQ(result.kind(), AXWindowMoveResolution::Kind::moved);
        EXPECT_TRUE(HalfScreenWindowGeometry::approximatelyMatches(outerFrame(window), item.tile));
    }
}

TEST_F(WindowMoverDesktopTest, MaximizesToTheVisibleFrameAndMinimizes)
{
    TestWindow window("_NET_WM_WINDOW_TYPE_NORMAL", 300, 200, 500, 400);
    ASSERT_TRUE(window.show());
    const auto filled = mover.fillActiveWindow(process, visibleFrame(0), {});
    ASSERT_EQ(filled.kind(), AXWindowMoveResolution::Kind::moved);
    EXPECT_TRUE(HalfScreenWindowGeometry::approximatelyMatches(outerFrame(window), visibleFrame(0)));

    EXPECT_EQ(mover.setActiveWindowMinimized(process, true, {}), AXWindowStateResolution::changed());
    // Read without a wait, so the mover must not return before the window manager has set the
    // state.
    EXPECT_TRUE(isHidden(window));
    // A minimized window is refused with a reason of its own and is not restored in order to move
    // it.
    EXPECT_EQ(mover.moveActiveWindow(process, visibleFrame(1), {}),
        AXWindowMoveResolution::failed(Failure::minimizedWindow));

    EXPECT_EQ(mover.setActiveWindowMinimized(process, false, {}), AXWindowStateResolution::changed());
    EXPECT_FALSE(isHidden(window));
}

TEST_F(WindowMoverDesktopTest, AMaximizedWindowIsUnmaximizedToMove)
{
    TestWindow movable("_NET_WM_WINDOW_TYPE_NORMAL", 300, 200, 500, 400);
    ASSERT_TRUE(movable.show());
    // Maximized by a request to the window manager and not through the mover, so the mover meets a
    // state it did not set itself.
    maximize(movable);
    const auto moved = mover.moveActiveWindow(process, visibleFrame(1), {});
    ASSERT_EQ(moved.kind(), AXWindowMoveResolution::Kind::moved);
    EXPECT_FALSE(isMaximized(movable));
    EXPECT_TRUE(visibleFrame(1).contains(outerFrame(movable).center()));
}

TEST_F(WindowMoverDesktopTest, AMaximizedWindowThatCannotTakeTheTileIsPutBack)
{
    // Never wider than 600 pixels: the left half of the main display is out of reach.
    TestWindow narrow("_NET_WM_WINDOW_TYPE_NORMAL", 100, 100, 500, 400);
    // The arguments are the smallest width and height, then the largest. Half of a display 1920
    // wide would be 960, well above 600. The limit is set before the window is shown and
    // maximized.
    narrow.limitSize(100, 100, 600, 4000);
    ASSERT_TRUE(narrow.show());
    maximize(narrow, 600);
    // Taken while maximized, as this is the frame the window has to return to after the failed
    // attempt.
    const Rect maximizedFrame = outerFrame(narrow);

    const Rect visible = visibleFrame(0);
    EXPECT_EQ(mover.arrangeActiveWindow(process,
                  {visible.minX(), visible.minY(), visible.width() / 2, visible.height()},
                  ScreenDirection::left, {}),
        AXWindowMoveResolution::failed(Failure::layoutDidNotConverge));
    // Waits for the exact frame and not for a near match: the failed tiling must leave no trace in
    // position or size.
    EXPECT_TRUE(waitUntil([&] { return outerFrame(narrow) == maximizedFrame; }));
}

TEST_F(WindowMoverDesktopTest, AFrameWriteHasTakenEffectWhenItReturns)
{
    TestWindow window("_NET_WM_WINDOW_TYPE_NORMAL", 300, 200, 500, 400);
    ASSERT_TRUE(window.show());
    maximize(window);
    const auto windows = windowSystems.open(std::chrono::milliseconds(200));
    ASSERT_TRUE(windows);

    // The window manager first puts a maximized window back to its earlier size, then writes this one
    // (with the borders a maximized window does not have).
    ASSERT_TRUE(windows->setSize(window.id(), {640, 480}));
    // Read straight after the write and without a wait, which is the point of the test: a write
    // that returned early would still show the maximized size.
    const auto resized = windows->frame(window.id());
    ASSERT_TRUE(resized);
    // Leaves 10 pixels of room each way, so 630 to 650 passes for the width.
    EXPECT_NEAR(resized->width(), 640, 10);
    EXPECT_NEAR(resized->height(), 480, 10);

    ASSERT_TRUE(windows->setTopLeft(window.id(), {100, 900}));
    const auto moved = windows->frame(window.id());
    ASSERT_TRUE(moved);
    // The point given is the upper left corner. With y growing upwards, its 900 is the frame's
    // maxY, whatever the height.
    EXPECT_EQ(moved->minX(), 100);
    EXPECT_EQ(moved->maxY(), 900);
}

TEST_F(WindowMoverDesktopTest, AWaitForTheFrameAfterAWriteEndsOnTheWindowManagersAnswer)
{
    TestWindow window("_NET_WM_WINDOW_TYPE_NORMAL", 300, 200, 500, 400);
    ASSERT_TRUE(window.show());
    const auto windows = windowSystems.open(std::chrono::milliseconds(200));
    ASSERT_TRUE(windows);
    // The write returned on the answer, which is a change since the frame was last read: the wait that
    // follows it ends at once instead of waiting for another.
    const auto endsBeforeItsLimit = [&] {
        const auto start = std::chrono::steady_clock::now();
        windows->waitForChange(window.id(), WindowChange::frame, stateTimeout / 4);
        return std::chrono::steady_clock::now() - start < stateTimeout / 4;
    };

    ASSERT_TRUE(windows->setSize(window.id(), {640, 480}));
    EXPECT_TRUE(endsBeforeItsLimit()) << "a new size";
    // Reading the frame uses up the change from the first write. Without it, the next wait could
    // end on that change and say nothing about the second write.
    ASSERT_TRUE(windows->frame(window.id()));
    // A write that changes nothing is answered all the same.
    ASSERT_TRUE(windows->setSize(window.id(), {640, 480}));
    EXPECT_TRUE(endsBeforeItsLimit()) << "the same size";
    ASSERT_TRUE(windows->setTopLeft(window.id(), {100, 900}));
    EXPECT_TRUE(endsBeforeItsLimit()) << "a move";
}

TEST_F(WindowMoverDesktopTest, AWindowOfFixedSizeIsMovedButNotResized)
{
    TestWindow fixed("_NET_WM_WINDOW_TYPE_NORMAL", 200, 150, 400, 300);
    // Smallest and largest size are the same, which is how a window tells the window manager that
    // it cannot be resized.
    fixed.limitSize(400, 300, 400, 300);
    ASSERT_TRUE(fixed.show());
    const Rect start = outerFrame(fixed);

    const auto moved = mover.moveActiveWindow(process, visibleFrame(1), {});
    ASSERT_EQ(moved.kind(), AXWindowMoveResolution::Kind::moved);
    EXPECT_TRUE(visibleFrame(1).contains(outerFrame(fixed).center()));

    const Rect visible = visibleFrame(0);
    // Refused as not resizable, unlike the window limited to 600 pixels, whose tiling is attempted
    // and fails to converge.
    EXPECT_EQ(mover.arrangeActiveWindow(process,
                  {visible.minX(), visible.minY(), visible.width() / 2, visible.height()},
                  ScreenDirection::left, {}),
        AXWindowMoveResolution::failed(Failure::resizeNotSupported));
    EXPECT_EQ(mover.fillActiveWindow(process, visible, {}),
        AXWindowMoveResolution::failed(Failure::resizeNotSupported));
    // Only the size is compared, because the window has been moved to the other monitor in the
    // meantime.
    EXPECT_EQ(outerFrame(fixed).size(), start.size());
}
