/*
 * Feeds hand-built window lists to SystemWindowLocator::firstEligible and checks which window it
 * picks for a given display. The lists run from front to back, so the first window that passes the
 * filters wins. Window frames are root rectangles with y growing downwards, while display frames
 * and results have y growing upwards from the bottom of the main display. DesktopCoordinates
 * carries the main display's height, which the conversion between the two needs.
 */
#include "Services/Displays/SystemWindowLocator.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace window_locator_test {

namespace {

constexpr int32_t ownProcess = 100;
constexpr int32_t otherProcess = 200;

// Main display 1920 x 1080 at the root origin; the second display 1280 x 1024 to its right.
const DesktopCoordinates coordinates(RootRect {0, 0, 1920, 1080});
const Rect mainFrame(0, 0, 1920, 1080);
// The tops of both displays line up, so the lower edge of the shorter one lies at 1080 - 1024 =
// 56.
const Rect secondFrame(1920, 56, 1280, 1024);

// Gives a window that passes the filters as it stands, so a test has to spoil just the one
// property it is about.
X11ClientWindow window(RootRect frame, int32_t process = otherProcess)
{
    X11ClientWindow info;
    info.viewable = true;
    info.processIdentifier = process;
    info.outerFrame = frame;
    return info;
}

}  // namespace

TEST(SystemWindowLocatorTest, PassesOverWindowsThatAreNotOrdinaryVisibleWindowsOfAnotherProcess)
{
    const RootRect onMain {100, 100, 400, 300};
    const struct {
        const char* name;
        X11ClientWindow front;
    } cases[] = {
        {"unmapped",
            [&] {
                auto w = window(onMain);
                w.viewable = false;
                return w;
            }()},
        {"minimized",
            [&] {
                auto w = window(onMain);
                w.hidden = true;
                return w;
            }()},
        {"other desktop",
            [&] {
                auto w = window(onMain);
                w.onCurrentDesktop = false;
                return w;
            }()},
        {"dock",
            [&] {
                auto w = window(onMain);
                w.kind = X11WindowKind::dock;
                return w;
            }()},
        {"menu",
            [&] {
                auto w = window(onMain);
                w.kind = X11WindowKind::other;
                return w;
            }()},
        {"own process", window(onMain, ownProcess)},
        {"unknown process",
            [&] {
                auto w = window(onMain);
                // Without a process identifier the window can't be told apart from the program's
                // own, so it is passed over.
                w.processIdentifier.reset();
                return w;
            }()},
        {"transparent",
            [&] {
                auto w = window(onMain);
                w.alpha = 0.0;
                return w;
            }()},
        {"no frame",
            [&] {
                auto w = window(onMain);
                w.outerFrame.reset();
                return w;
            }()},
        {"one pixel wide", window({100, 100, 1, 300})},
        {"one pixel high", window({100, 100, 300, 1})},
        {"centre on the other display", window({1900, 100, 400, 300})},
    };
    // Eligible and centred on the main display, with a process identifier no front window uses.
    // Finding 300 therefore proves that the search skipped the front window and went on, rather
    // than giving up.
    const auto behind = window({200, 200, 300, 200}, 300);
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const auto found
            = SystemWindowLocator::firstEligible({item.front, behind}, coordinates, mainFrame, ownProcess);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->processIdentifier, 300);
    }
}

TEST(SystemWindowLocatorTest, ReturnsTheFrontmostWindowWhoseCentreIsOnTheDisplay)
{
    auto halfTransparent = window({2000, 100, 400, 300}, 201);
    // Only an alpha of zero was refused above; a partly transparent window still counts.
    halfTransparent.alpha = 0.5;
    const std::vector<X11ClientWindow> windows {
        window({100, 100, 400, 300}, 101),
        halfTransparent,
        window({2100, 200, 400, 300}, 202),
    };
    // The expected y is the flipped one: 1080 - 100 - 300 = 680.
    EXPECT_EQ(SystemWindowLocator::firstEligible(windows, coordinates, mainFrame, ownProcess),
        (ActiveWindowTarget {101, Rect(100, 680, 400, 300)}));
    // Window 101 is in front but centred on the main display, so 201 is the first match here,
    // ahead of 202 behind it.
    EXPECT_EQ(SystemWindowLocator::firstEligible(windows, coordinates, secondFrame, ownProcess),
        (ActiveWindowTarget {201, Rect(2000, 680, 400, 300)}));

    // Straddling both displays, the window belongs to the one that holds its centre.
    const std::vector<X11ClientWindow> straddling {window({1700, 100, 600, 300})};
    // The centre is at x = 1700 + 300 = 2000, past the boundary at 1920, although 220 of the 600
    // columns are on the main display.
    EXPECT_TRUE(SystemWindowLocator::firstEligible(straddling, coordinates, secondFrame, ownProcess));
    EXPECT_FALSE(SystemWindowLocator::firstEligible(straddling, coordinates, mainFrame, ownProcess));
}

TEST(SystemWindowLocatorTest, FindsNothingWithoutAPositiveMainDisplayHeight)
{
    // Flipping y needs the main display's height, so a height of zero yields no target even for an
    // otherwise eligible window.
    const DesktopCoordinates flat(RootRect {0, 0, 1920, 0});
    EXPECT_FALSE(
        SystemWindowLocator::firstEligible({window({100, 100, 400, 300})}, flat, mainFrame, ownProcess));
}

}  // namespace window_locator_test
