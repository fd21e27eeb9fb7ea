/*
 * Checks how much of each monitor stays visible once panels have reserved screen edges. Every case
 * runs the same struts against both monitors, so a cut that leaks onto the neighbour is caught as
 * well. Coordinates start at the root's top left and y grows downwards.
 */
#include "Platform/Ewmh/Strut.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

// Root 3200 x 1080: a 1920 x 1080 monitor at the origin and a 1280 x 1024 one to its right.
const RootRect root {0, 0, 3200, 1080};
const RootRect leftMonitor {0, 0, 1920, 1080};
const RootRect rightMonitor {1920, 0, 1280, 1024};

// The x range includes both ends: 0 to 1919 covers a monitor 1920 pixels wide and does not touch
// the one starting at 1920.
Strut topPanel(uint32_t height, uint32_t fromX, uint32_t toX)
{
    Strut strut;
    strut.top = height;
    strut.topStartX = fromX;
    strut.topEndX = toX;
    return strut;
}

Strut bottomPanel(uint32_t height, uint32_t fromX, uint32_t toX)
{
    Strut strut;
    strut.bottom = height;
    strut.bottomStartX = fromX;
    strut.bottomEndX = toX;
    return strut;
}

}  // namespace

TEST(StrutTest, ReservationsCutOnlyTheMonitorsTheyOverlap)
{
    // Reservations are measured from the root's edges and then clipped to the monitor. A bottom
    // strut of 96 ends the usable area at 1080 - 96 = 984, which takes only 40 from the monitor
    // that is 1024 high. A right dock of 64 leaves x up to 3136, so the right monitor keeps 3136 -
    // 1920 = 1216. A strut as tall as the monitor leaves height 0, not a negative one.
    const struct {
        const char* name;
        std::vector<Strut> struts;
        RootRect left;
        RootRect right;
    } cases[] = {
        {"none", {}, leftMonitor, rightMonitor},
        {"top panel on the left monitor", {topPanel(30, 0, 1919)}, {0, 30, 1920, 1050}, rightMonitor},
        // Struts count from the root's bottom edge, 56 pixels below the shorter monitor.
        {"bottom panel on the right monitor", {bottomPanel(56 + 40, 1920, 3199)}, leftMonitor,
            {1920, 0, 1280, 984}},
        {"bottom panel on the left monitor", {bottomPanel(40, 0, 1919)}, {0, 0, 1920, 1040}, rightMonitor},
        {"both panels", {topPanel(30, 0, 1919), bottomPanel(96, 1920, 3199)}, {0, 30, 1920, 1050},
            {1920, 0, 1280, 984}},
        {"full-width top edge", {Strut::spanningEdges(0, 0, 25, 0, root)}, {0, 25, 1920, 1055},
            {1920, 25, 1280, 999}},
        {"left and right docks", {Strut::spanningEdges(48, 64, 0, 0, root)}, {48, 0, 1872, 1080},
            {1920, 0, 1216, 1024}},
        {"whole monitor", {bottomPanel(1080, 0, 1919)}, {0, 0, 1920, 0}, rightMonitor},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(visibleArea(leftMonitor, root, item.struts), item.left);
        EXPECT_EQ(visibleArea(rightMonitor, root, item.struts), item.right);
    }
}
