/*
 * Checks the lookup of the display under a point, the textual id and the equality of DisplayInfo,
 * a plain value that the tests fill in directly. The lookup goes by frame and list order; equality
 * takes in the other fields as well.
 */
#include "Models/DisplayInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace lumaro;

namespace {

DisplayInfo framedDisplay(std::uint32_t id, Rect frame)
{
    DisplayInfo info;
    info.displayID = id;
    info.frame = frame;
    return info;
}

}  // namespace

TEST(DisplayInfoTest, TheDisplayContainingAPointIsTheFirstWhoseFrameHoldsItWithItsMinimumEdges)
{
    // Frames include their minimum edges but not their maximum ones. The second spans x from 1920
    // up to 3200 and y from 56 up to 1080, so x 1920 is its own, while x 3200 and the point (2000,
    // 40) belong to no display.
    const std::vector<DisplayInfo> displays = {
        framedDisplay(1, {0, 0, 1920, 1080}),
        framedDisplay(2, {1920, 56, 1280, 1024}),
        // Mirrors the first: the first in list order wins.
        framedDisplay(3, {0, 0, 1920, 1080}),
    };
    struct Case {
        Point point;
        std::optional<std::uint32_t> displayID;
    };
    const Case cases[] = {
        {{0, 0}, 1},
        {{1919.5, 1079.5}, 1},
        // The shared edge belongs to the display whose minimum edge it is.
        {{1920, 500}, 2},
        {{3199.9, 1079.9}, 2},
        {{3200, 500}, std::nullopt},
        {{1000, 1080}, std::nullopt},
        {{2000, 40}, std::nullopt},
        {{-1, 10}, std::nullopt},
        {{NAN, NAN}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.point.x << ", " << test.point.y);
        const std::optional<DisplayInfo> found = displayContaining(displays, test.point);
        EXPECT_EQ(found ? std::optional(found->displayID) : std::nullopt, test.displayID);
    }
    // No displays is a valid input and gives no result, not an error.
    EXPECT_EQ(displayContaining({}, {0, 0}), std::nullopt);
}

TEST(DisplayInfoTest, IdIsTheDecimalDisplayID)
{
    DisplayInfo display;
    EXPECT_EQ(display.id(), QStringLiteral("0"));
    // The largest 32-bit value shows that the number is written as unsigned; as a signed one it
    // would come out as -1.
    display.displayID = 4294967295u;
    EXPECT_EQ(display.id(), QStringLiteral("4294967295"));
}

TEST(DisplayInfoTest, EqualityComparesEveryField)
{
    const DisplayInfo display {7, QStringLiteral("DP-1"), Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1050), 1,
        true, std::nullopt, std::nullopt, JumpPoint::screenCenter};
    EXPECT_EQ(display, DisplayInfo(display));

    // Each change touches one field of a new copy, so a field left out of the comparison fails
    // under its own name. A custom name that is set but empty must differ from none at all.
    const std::pair<const char*, std::function<void(DisplayInfo&)>> changes[] = {
        {"systemName", [](DisplayInfo& d) { d.systemName = QStringLiteral("DP-2"); }},
        {"frame", [](DisplayInfo& d) { d.frame.x = 1; }},
        {"visibleFrame", [](DisplayInfo& d) { d.visibleFrame.h = 1080; }},
        {"scaleFactor", [](DisplayInfo& d) { d.scaleFactor = 2; }},
        {"isMain", [](DisplayInfo& d) { d.isMain = false; }},
        {"customName", [](DisplayInfo& d) { d.customName = QString(); }},
        {"assignedIndex", [](DisplayInfo& d) { d.assignedIndex = 1; }},
        {"defaultJumpPoint", [](DisplayInfo& d) { d.defaultJumpPoint = JumpPoint::activeWindowFocus; }},
    };
    for (const auto& [field, change] : changes) {
        SCOPED_TRACE(field);
        DisplayInfo other = display;
        change(other);
        EXPECT_NE(other, display);
        // None of the changes touches displayID, so the id has to stay the same although the
        // displays differ.
        EXPECT_EQ(other.id(), display.id());
    }
}
