/*
 * Checks the rectangle rules that other geometry code builds on: which edges belong to a
 * rectangle, how negative sizes are read and when two rectangles overlap.
 */
#include "Models/Geometry.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(RectTest, ContainsIsHalfOpen)
{
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so
    // neighbours share no point.
    const Rect rect {0, 0, 100, 50};
    EXPECT_TRUE(rect.contains({0, 0}));
    EXPECT_TRUE(rect.contains({99.999, 49.999}));
    EXPECT_FALSE(rect.contains({100, 10}));
    EXPECT_FALSE(rect.contains({10, 50}));
    EXPECT_FALSE(Rect(5, 5, 0, 10).contains({5, 6}));
}

TEST(RectTest, NegativeSizesCountAsMagnitudes)
{
    // The origin is the far corner here: from 100 back by 100 gives x from 0 to 100.
    const Rect rect {100, 50, -100, -50};
    EXPECT_EQ(rect.width(), 100);
    EXPECT_EQ(rect.height(), 50);
    EXPECT_EQ(rect.minX(), 0);
    EXPECT_EQ(rect.maxY(), 50);
    EXPECT_TRUE(rect.contains({0, 0}));
    EXPECT_FALSE(rect.contains({100, 0}));
    EXPECT_EQ(rect.standardized(), Rect(0, 0, 100, 50));
}

TEST(RectTest, IntersectionNeedsSharedArea)
{
    const Rect left {0, 0, 100, 100};
    EXPECT_EQ(left.intersected({50, 50, 100, 100}), Rect(50, 50, 50, 50));
    EXPECT_FALSE(left.intersects({100, 0, 100, 100}));  // touching edges only
    EXPECT_EQ(left.intersectionArea({200, 0, 10, 10}), 0);
    // The other rectangle ends at (10, 10), which leaves 10 × 10 = 100 shared.
    EXPECT_EQ(left.intersectionArea({-10, -10, 20, 20}), 100);
}
