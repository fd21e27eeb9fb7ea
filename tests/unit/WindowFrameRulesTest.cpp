/*
 * Checks the rules that decide where a window tile belongs and whether a window that has been
 * moved ended up close enough to its target. Each test walks a table of frames and compares the
 * rule's answer with the expected one; EXPECT lets the remaining rows run after a failure, and the
 * trace names the row that failed. Many rows come in pairs, one just at a limit and one just past
 * it, so a changed tolerance, or a strict comparison in place of an inclusive one, breaks one of
 * them.
 */
#include "Models/FillScreenWindowGeometry.h"
#include "Models/HalfScreenWindowGeometry.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumaro;

namespace {

// Equality and ordering comparisons with this value are false, even against itself. A rule written
// as "refuse if the difference is too large" would let it through, so the rows that use it demand
// a refusal.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct MatchCase {
    const char* name;
    Rect a;
    Rect b;
    bool expected;
};

struct HalfCase {
    const char* name;
    Rect frame;
    Rect target;
    ScreenDirection direction;
    bool expected;
};

struct FillCase {
    const char* name;
    Rect frame;
    Rect target;
    bool expected;
};

}  // namespace

TEST(HalfScreenWindowGeometryTest, TileFramesAreExactHalves)
{
    // y grows upwards: the upper half of a visible area that spans 25 to 900 starts at 25 + 437.5
    // = 462.5, while the lower half keeps 25. The odd width 1439 shows that halves are not
    // rounded: both are 719.5 wide, so the two tiles meet without a gap.
    const struct {
        ScreenDirection direction;
        Rect visible;
        Rect expected;
    } cases[] = {
        {ScreenDirection::up, {0, 25, 1440, 875}, {0, 462.5, 1440, 437.5}},
        {ScreenDirection::down, {0, 25, 1440, 875}, {0, 25, 1440, 437.5}},
        {ScreenDirection::left, {0, 0, 1439, 900}, {0, 0, 719.5, 900}},
        {ScreenDirection::right, {0, 0, 1439, 900}, {719.5, 0, 719.5, 900}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(rawValue(item.direction).toStdString());
        EXPECT_EQ(HalfScreenWindowGeometry::tileFrame(item.direction, item.visible), item.expected);
    }
}

TEST(HalfScreenWindowGeometryTest, ApproximatelyMatchesWithinTwoPoints)
{
    const Rect base {0, 0, 720, 900};
    // The limit is inclusive: a difference of 2 passes and 2.0001 does not. In the negative-size
    // row, x = 720 with width -720 spans 0 to 720, the same area as the base, so the frames match.
    const MatchCase cases[] = {
        {"identical", base, base, true},
        {"width off by 2", base, {0, 0, 722, 900}, true},
        {"width off by 2.0001", base, {0, 0, 722.0001, 900}, false},
        {"height off by 2", base, {0, 0, 720, 898}, true},
        {"height off by 2.0001", base, {0, 0, 720, 897.9999}, false},
        {"x off by 2", base, {2, 0, 720, 900}, true},
        {"x off by 2.0001", base, {2.0001, 0, 720, 900}, false},
        {"y off by 2", base, {0, -2, 720, 900}, true},
        {"y off by 2.0001", base, {0, -2.0001, 720, 900}, false},
        {"negative size compares by magnitude", base, {720, 900, -720, -900}, true},
        {"not a number", {notANumber, 0, 720, 900}, {notANumber, 0, 720, 900}, false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HalfScreenWindowGeometry::approximatelyMatches(c.a, c.b), c.expected);
    }
}

TEST(HalfScreenWindowGeometryTest, AcceptsSettledTilesAtTheirTolerances)
{
    const Rect target {0, 0, 1000, 1000};
    const auto left = ScreenDirection::left;
    // A row just past a limit breaks that one rule while the others hold. The area ratio is frame
    // over target, 750000 / 1000000 = 0.75. Overlap is measured against the smaller of the two
    // areas: that same frame lies wholly inside the target and counts as 1; measured against the
    // target it would be 0.75 and fail the 0.9 limit.
    const HalfCase cases[] = {
        {"close match", {0, 0, 722, 898}, {0, 0, 720, 900}, left, true},
        {"left edge 70 points off", {70, 0, 650, 900}, {0, 0, 720, 900}, left, false},
        {"zero width even against a zero-width target", {0, 0, 0, 100}, {0, 0, 0, 100}, left, false},
        {"zero-height target", {0, 0, 100, 100}, {0, 0, 100, 0}, left, false},
        {"area ratio 0.75", {0, 0, 750, 1000}, target, left, true},
        {"area ratio below 0.75", {0, 0, 749.9, 1000}, target, left, false},
        {"area ratio 1.6", {0, 0, 1600, 1000}, target, left, true},
        {"area ratio above 1.6", {0, 0, 1600.1, 1000}, target, left, false},
        {"overlap 0.9", {0, 100, 1000, 1000}, target, left, true},
        {"overlap below 0.9", {0, 100.1, 1000, 1000}, target, left, false},
        {"touching without overlap", {10, 0, 10, 10}, {0, 0, 10, 10}, left, false},
        {"left edge 64 off", {64, 0, 1000, 1000}, target, left, true},
        {"left edge 64.5 off", {64.5, 0, 1000, 1000}, target, left, false},
        {"right edge 64 off", {-64, 0, 1000, 1000}, target, ScreenDirection::right, true},
        {"right edge 64.5 off", {-64.5, 0, 1000, 1000}, target, ScreenDirection::right, false},
        {"top edge 64 off", {0, -64, 1000, 1000}, target, ScreenDirection::up, true},
        {"top edge 64.5 off", {0, -64.5, 1000, 1000}, target, ScreenDirection::up, false},
        {"bottom edge 64 off", {0, 64, 1000, 1000}, target, ScreenDirection::down, true},
        {"bottom edge 64.5 off", {0, 64.5, 1000, 1000}, target, ScreenDirection::down, false},
        {"up pins the top edge", {0, -100, 1000, 1100}, target, ScreenDirection::up, true},
        {"down pins the bottom edge", {0, -100, 1000, 1100}, target, ScreenDirection::down, false},
        {"right pins the right edge", {-100, 0, 1100, 1000}, target, ScreenDirection::right, true},
        {"left pins the left edge", {-100, 0, 1100, 1000}, target, left, false},
        {"frame not a number", {notANumber, 0, 1000, 1000}, target, left, false},
        {"target origin not a number", {0, -20, 1000, 1000}, {notANumber, 0, 1000, 1000}, ScreenDirection::up,
            false},
    };
    // Only the edge on the tile's own side of the screen is pinned. The frame {0, -100, 1000,
    // 1100} keeps its top at 1000 while its bottom is 100 off, so it is accepted as up and refused
    // as down. A shift of 64.5 still overlaps by 0.9355, so there the edge limit alone refuses.
    for (const HalfCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HalfScreenWindowGeometry::accepts(c.frame, c.target, c.direction), c.expected);
    }
}

TEST(FillScreenWindowGeometryTest, AcceptsSettledMaximizedFramesAtTheirTolerances)
{
    const Rect target {0, 0, 1000, 1000};
    // Coverage is the share of the target that the frame covers: a height of 89.9 out of 100 gives
    // 0.899 and is refused. A close match is enough by itself, even for a target without area,
    // whereas a half tile of zero width is refused even against itself. A frame may also stick out
    // by 64 on each side: -64 + 1128 = 1064.
    const FillCase cases[] = {
        {"height 15 points short", {0, 25, 1440, 860}, {0, 25, 1440, 875}, true},
        {"close match of a zero-area target", {1, 1, 2, 2}, {0, 0, 0, 0}, true},
        {"zero-area target without close match", {0, 0, 3, 3}, {0, 0, 0, 0}, false},
        {"coverage 0.9", {0, 0, 1000, 90}, {0, 0, 1000, 100}, true},
        {"coverage below 0.9", {0, 0, 1000, 89.9}, {0, 0, 1000, 100}, false},
        {"touching without overlap", {10, 0, 10, 10}, {0, 0, 10, 10}, false},
        {"top edge 64 off", {0, 0, 1000, 936}, target, true},
        {"top edge 64.5 off", {0, 0, 1000, 935.5}, target, false},
        {"left edge 64 off", {64, 0, 936, 1000}, target, true},
        {"left edge 64.5 off", {64.5, 0, 935.5, 1000}, target, false},
        {"every edge 64 outside", {-64, -64, 1128, 1128}, target, true},
        {"every edge 64.5 outside", {-64.5, -64.5, 1129, 1129}, target, false},
        {"frame not a number", {0, 0, notANumber, 1000}, target, false},
        {"target origin not a number", {0, 0, 1000, 990}, {notANumber, 0, 1000, 1000}, false},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FillScreenWindowGeometry::accepts(c.frame, c.target), c.expected);
    }
}
