/*
 * Checks the conversion between root coordinates, whole pixels with y growing downwards, and
 * desktop coordinates, fractional with y growing upwards from the main display's lower left
 * corner. The main display's rectangle, given at construction, fixes both origins. Conversions
 * return optionals, which are empty where no valid result exists.
 */
#include "Platform/DesktopCoordinates.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumaro;

namespace desktop_coordinates_test {

namespace {

// Main display 1920 x 1080 at the root origin, a second display 1280 x 1024 to its right.
const DesktopCoordinates coordinates(RootRect {0, 0, 1920, 1080});

}  // namespace

// A pixel stands for its centre, and y is flipped at the main height: row 1079 gives 1080 - 1079 -
// 0.5 = 0.5, row 1023 gives 56.5.
TEST(DesktopCoordinatesTest, PointerPixelsConvertAsTheirCentres)
{
    const struct {
        RootPoint pixel;
        Point desktop;
    } cases[] = {
        {{0, 0}, {0.5, 1079.5}},
        {{0, 1079}, {0.5, 0.5}},
        {{960, 540}, {960.5, 539.5}},
        {{1920, 0}, {1920.5, 1079.5}},  // top row of the second display
        {{3199, 1023}, {3199.5, 56.5}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(::testing::Message() << item.pixel.x << "," << item.pixel.y);
        EXPECT_EQ(coordinates.toDesktop(item.pixel), item.desktop);
        EXPECT_EQ(coordinates.toRoot(item.desktop), item.pixel);
    }
}

TEST(DesktopCoordinatesTest, TopPixelRowLiesInsideItsDisplay)
{
    const auto secondDisplay = coordinates.toDesktop(RootRect {1920, 0, 1280, 1024});
    // The lower edge becomes the rectangle's y: 1080 - (0 + 1024) = 56.
    ASSERT_EQ(secondDisplay, Rect(1920, 56, 1280, 1024));
    EXPECT_TRUE(secondDisplay->contains(*coordinates.toDesktop(RootPoint {1920, 0})));
    EXPECT_TRUE(secondDisplay->contains(*coordinates.toDesktop(RootPoint {3199, 1023})));
    // Row 1024 is the first one below the second display; its centre, 55.5, lies under the edge at
    // 56.
    EXPECT_FALSE(secondDisplay->contains(*coordinates.toDesktop(RootPoint {1920, 1024})));
}

TEST(DesktopCoordinatesTest, RectanglesFlipAroundTheMainDisplay)
{
    const DesktopCoordinates offset(RootRect {100, 200, 800, 600});
    EXPECT_EQ(offset.toDesktop(RootRect {100, 200, 800, 600}), Rect(0, 0, 800, 600));
    // The main display ends at root y 200 + 600 = 800 and this rectangle at 250 + 50 = 300, so y
    // is 800 - 300 = 500; x is 150 - 100 = 50.
    EXPECT_EQ(offset.toDesktop(RootRect {150, 250, 100, 50}), Rect(50, 500, 100, 50));
    EXPECT_EQ(offset.toRoot(Rect(50, 500, 100, 50)), (RootRect {150, 250, 100, 50}));
    // Each edge goes to its nearest pixel.
    EXPECT_EQ(offset.toRoot(Rect(-100.4, -0.6, 10.2, 20.4)), (RootRect {0, 780, 10, 21}));
    // Desktop y 0 is the main display's lower edge, so the point falls in row 800, just past its
    // last row, 799.
    EXPECT_EQ(offset.toRoot(Point {0, 0}), (RootPoint {100, 800}));
}

TEST(DesktopCoordinatesTest, PointsOutsideThePixelRangeHaveNoPixel)
{
    // NaN fails every comparison, so a range check has to be written to reject it rather than let
    // it through.
    const double nowhere = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(coordinates.toRoot(Point {nowhere, nowhere}));
    EXPECT_FALSE(coordinates.toRoot(Point {1e12, 10}));
    EXPECT_FALSE(coordinates.toRoot(Rect(0, 0, std::numeric_limits<double>::infinity(), 10)));
}

TEST(DesktopCoordinatesTest, EveryConversionFailsWithoutAPositiveMainHeight)
{
    for (const int32_t height : {0, -5}) {
        SCOPED_TRACE(height);
        const DesktopCoordinates flat(RootRect {0, 0, 1920, height});
        EXPECT_FALSE(flat.toDesktop(RootPoint {1, 1}));
        EXPECT_FALSE(flat.toDesktop(RootRect {0, 0, 10, 10}));
        EXPECT_FALSE(flat.toRoot(Point {1, 1}));
        EXPECT_FALSE(flat.toRoot(Rect(0, 0, 10, 10)));
    }
}

}  // namespace desktop_coordinates_test
