#include "Models/DisplayInfo.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lumaro;

TEST(DisplayInfoTest, IdIsTheDecimalDisplayID)
{
    DisplayInfo display;
    EXPECT_EQ(display.id(), QStringLiteral("0"));
    display.displayID = 4294967295u;
    EXPECT_EQ(display.id(), QStringLiteral("4294967295"));
}

TEST(DisplayInfoTest, EqualityComparesEveryField)
{
    const DisplayInfo display {7, QStringLiteral("DP-1"), Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1050), 1,
        true, std::nullopt, std::nullopt, JumpPoint::screenCenter};
    EXPECT_EQ(display, DisplayInfo(display));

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
        EXPECT_EQ(other.id(), display.id());
    }
}
