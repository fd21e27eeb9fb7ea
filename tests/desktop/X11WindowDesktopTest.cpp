#include "support/DesktopTest.h"
#include "support/TestWindow.h"

#include "Platform/Ewmh/EwmhActivation.h"
#include "Services/Displays/RandrScreenProvider.h"
#include "Services/Displays/SystemWindowLocator.h"

#include <unistd.h>

using namespace lumaro;

using X11WindowDesktopTest = MonitorsDesktopTest;

TEST_F(X11WindowDesktopTest, LocatesTheWindowOnEachMonitorWithItsDecoratedFrame)
{
    // Client rectangles in root pixels: one window per monitor.
    TestWindow onMain("_NET_WM_WINDOW_TYPE_NORMAL", 200, 150, 400, 300);
    TestWindow onSecond("_NET_WM_WINDOW_TYPE_DIALOG", 2200, 200, 300, 200);
    ASSERT_TRUE(onMain.show());
    ASSERT_TRUE(onSecond.show());

    SystemWindowLocator locator(x11(), -1);
    const DesktopCoordinates coordinates(RootRect {0, 0, 1920, 1080});
    const struct {
        const DisplayInfo& display;
        const TestWindow& window;
    } cases[] = {{displays()[0], onMain}, {displays()[1], onSecond}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.display.systemName.toStdString());
        const auto found = locator.frontmostWindow(item.display);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->processIdentifier, getpid());
        EXPECT_TRUE(item.display.frame.contains(found->frame.center()));
        // openbox draws a title bar above the client and borders around it.
        const auto client = coordinates.toDesktop(item.window.clientArea());
        ASSERT_TRUE(client);
        EXPECT_LE(found->frame.minX(), client->minX());
        EXPECT_GE(found->frame.maxX(), client->maxX());
        EXPECT_LE(found->frame.minY(), client->minY());
        EXPECT_GT(found->frame.maxY(), client->maxY());
    }

    SystemWindowLocator ownWindowsExcluded(x11(), getpid());
    EXPECT_FALSE(ownWindowsExcluded.frontmostWindow(displays()[0]));
    EXPECT_FALSE(ownWindowsExcluded.frontmostWindow(displays()[1]));
}

TEST_F(X11WindowDesktopTest, ActivationIsConfirmedThroughTheActiveWindow)
{
    TestWindow first("_NET_WM_WINDOW_TYPE_NORMAL", 100, 100, 300, 200);
    TestWindow second("_NET_WM_WINDOW_TYPE_NORMAL", 500, 100, 300, 200);
    ASSERT_TRUE(first.show());
    ASSERT_TRUE(second.show());

    EwmhActivation activation(x11());
    // openbox gives each new window the focus once it has framed it, which beside a full processor may come
    // after show() returned: the activation below must not race the second window's.
    ASSERT_TRUE(waitUntil([&] { return activation.activeWindow() == second.id(); }));
    const xcb_window_t wanted[] = {first.id()};
    ASSERT_TRUE(activation.requestActivation(first.id(), XCB_CURRENT_TIME));
    EXPECT_TRUE(activation.waitForActiveWindow(wanted, stateTimeout));
    EXPECT_EQ(activation.activeWindow(), first.id());

    const xcb_window_t neverActive[] = {second.id()};
    EXPECT_FALSE(activation.waitForActiveWindow(neverActive, std::chrono::milliseconds(50)));
}
