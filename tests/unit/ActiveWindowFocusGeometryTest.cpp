/*
 * Checks on a table of frames that a window is shrunk where the visible frame is too small for it,
 * keeps its size otherwise and is centred, whatever its original position.
 */
#include "Models/ActiveWindowFocusGeometry.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

struct ConstrainCase {
    const char* name;
    Rect original;
    Rect visible;
    Rect expected;
};

}  // namespace

TEST(ActiveWindowFocusGeometryTest, ConstrainedWindowFrameKeepsSizeAndCentresInVisibleFrame)
{
    const Rect visible {0, 25, 1440, 875};
    // The size is settled first and then centred: for 800 by 600, x is (1440 - 800) / 2 = 320 and
    // y is 25 + (875 - 600) / 2 = 162.5. The minimum of one point yields to a smaller visible
    // frame, so a width of 0.5 stays 0.5.
    const ConstrainCase cases[] = {
        {"fits", {5000, 5000, 800, 600}, visible, {320, 162.5, 800, 600}},
        {"oversized in both directions", {0, 0, 3000, 2000}, visible, visible},
        {"oversized in width only", {0, 0, 2000, 600}, visible, {0, 162.5, 1440, 600}},
        {"zero-size window grows to one point", {0, 0, 0, 0}, visible, {719.5, 462, 1, 1}},
        {"negative window size counts as magnitude", {900, 700, -800, -600}, visible, {320, 162.5, 800, 600}},
        {"negative visible size counts as magnitude", {0, 0, 800, 600}, {1440, 900, -1440, -875},
            {320, 162.5, 800, 600}},
        {"visible frame narrower than one point", {0, 0, 800, 600}, {10, 10, 0.5, 100}, {10, 10, 0.5, 100}},
        {"zero-size visible frame", {0, 0, 800, 600}, {100, 200, 0, 0}, {100, 200, 0, 0}},
        {"negative-origin visible frame", {500, 500, 1000, 500}, {-1920, -300, 1920, 1080},
            {-1460, -10, 1000, 500}},
    };
    for (const ConstrainCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ActiveWindowFocusGeometry::constrainedWindowFrame(c.original, c.visible), c.expected);
    }
}
