#include "support/DesktopTest.h"
#include "support/TestWindow.h"

#include "Platform/Randr/RandrScreenChangeWatcher.h"
#include "Services/Displays/RandrScreenProvider.h"
#include "Services/Displays/SystemCursorController.h"

#include <set>

using namespace lumaro;

namespace {

const Rect mainFrame(0, 0, 1920, 1080);
// 1280 x 1024 to the right of the 1080-high main display, bottom-aligned 56 points up.
const Rect secondFrame(1920, 56, 1280, 1024);

}  // namespace

using X11DisplayDesktopTest = X11ConnectionDesktopTest;

TEST_F(X11DisplayDesktopTest, ReportsBothMonitorsInDesktopCoordinates)
{
    RandrScreenProvider provider(x11());
    const auto displays = provider.currentDisplays();
    ASSERT_EQ(displays.size(), 2u);

    EXPECT_EQ(displays[0].systemName, QStringLiteral("DUMMY0"));
    EXPECT_EQ(displays[0].frame, mainFrame);
    EXPECT_EQ(displays[0].visibleFrame, mainFrame);
    EXPECT_TRUE(displays[0].isMain);
    EXPECT_EQ(displays[1].systemName, QStringLiteral("DUMMY1"));
    EXPECT_EQ(displays[1].frame, secondFrame);
    EXPECT_EQ(displays[1].visibleFrame, secondFrame);
    EXPECT_FALSE(displays[1].isMain);
    for (const DisplayInfo& display : displays) {
        EXPECT_EQ(display.scaleFactor, 1.0);
        EXPECT_NE(display.displayID, 0u);
    }
    EXPECT_NE(displays[0].displayID, displays[1].displayID);

    // The identifiers are fixed for the same monitors, whoever asks.
    const auto again = RandrScreenProvider(*X11Connection::open()).currentDisplays();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].displayID, displays[0].displayID);
    EXPECT_EQ(again[1].displayID, displays[1].displayID);
}

TEST_F(X11DisplayDesktopTest, DockReservationShrinksOnlyItsMonitorAndIsAnnounced)
{
    RandrScreenChangeWatcher watcher(X11Connection::open());
    int changes = 0;
    QObject::connect(&watcher, &RandrScreenChangeWatcher::screenParametersChanged, [&changes] { ++changes; });

    // A 40-pixel panel along the bottom of the second monitor; struts count from the root's bottom edge.
    TestWindow dock("_NET_WM_WINDOW_TYPE_DOCK", 1920, 1024 - 40, 1280, 40);
    dock.reserve({0, 0, 0, 56 + 40, 0, 0, 0, 0, 0, 0, 1920, 3199});
    ASSERT_TRUE(dock.show());

    const auto displays = RandrScreenProvider(x11()).currentDisplays();
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0].visibleFrame, mainFrame);
    EXPECT_EQ(displays[1].visibleFrame, Rect(1920, 96, 1280, 984));
    EXPECT_TRUE(waitUntil([&] { return changes > 0; })) << "no change reported for the new work area";
}

TEST_F(X11DisplayDesktopTest, WarpLandsOnEveryPixelOfBothMonitorsIncludingTheTopRow)
{
    SystemCursorController cursor(x11());
    // The pointer reports the centre of the pixel that holds the target.
    const struct {
        Point target;
        Point location;
    } cases[] = {
        {mainFrame.center(), {960.5, 539.5}}, {secondFrame.center(), {2560.5, 567.5}},
        {{0.5, 1079.5}, {0.5, 1079.5}},  // top-left pixel of the main display
        {{1920.5, 1079.5}, {1920.5, 1079.5}},  // top-left pixel of the second display
        {{3199.5, 56.5}, {3199.5, 56.5}},  // bottom-right pixel of the second display
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(::testing::Message() << item.target.x << "," << item.target.y);
        ASSERT_TRUE(cursor.warp(item.target));
        const Point location = cursor.location();
        EXPECT_EQ(location.x, item.location.x);
        EXPECT_EQ(location.y, item.location.y);
        EXPECT_TRUE((item.target.x < 1920 ? mainFrame : secondFrame).contains(location));
    }
}

TEST_F(X11DisplayDesktopTest, WarpBelowTheShorterMonitorIsReportedAsFailed)
{
    SystemCursorController cursor(x11());
    // Inside the root window but on no monitor; the server keeps the pointer on a monitor.
    EXPECT_FALSE(cursor.warp({2500, 20}));
}
