/*
 * Checks what the display settings page says after a cursor jump and how a display row describes
 * its screen. The tests build plain DisplayInfo values and pass them to static functions that
 * return text or a style, so no window is opened. Message tests take a result, the known displays
 * and a localizer, because a result carries just an id and the name has to be looked up in that
 * list.
 */
#include "Views/SettingsWindow/Pages/DisplaySettingsView.h"
#include "Platform/Localizer.h"
#include "Views/SettingsWindow/Pages/DisplayRowView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumaro {
namespace {

using namespace cursor_move;

// Geometry and scale keep their defaults, so a test that prints pixels must fill them in itself.
// Leaving out customName means the system name is shown.
DisplayInfo display(
    std::uint32_t id, const char* systemName, std::optional<QString> customName = std::nullopt)
{
    DisplayInfo info;
    info.displayID = id;
    info.systemName = QString::fromUtf8(systemName);
    info.customName = std::move(customName);
    return info;
}

TEST(DisplaySettingsViewTest, NamesEveryOutcomeOfAJump)
{
    const Localizer english(QLocale(QStringLiteral("en_US")));
    // Two displays share id 9, which makes the Moved {9} case prove that the first match supplies
    // the name.
    const std::vector<DisplayInfo> displays {display(7, "DELL U2720Q", QStringLiteral("Left Desk")),
        display(9, "DUMMY1"), display(9, "second with 9")};
    // A screen number wins over a name: display 7 is "Left Desk", yet with number 2 the text is
    // "Screen 2". Without a number the custom name comes before the system name, and id 42, which
    // is not in the list, falls back to "Cursor moved".
    const struct {
        CursorMoveResult result;
        const char* text;
    } cases[] = {
        {Moved {7, 2, {}}, "Moved to Screen 2"},
        {Moved {7, std::nullopt, {}}, "Moved to Left Desk"},
        {Moved {9, std::nullopt, {}}, "Moved to DUMMY1"},
        {Moved {42, std::nullopt, {}}, "Cursor moved"},
        {Focusing {7, 2}, "Focusing Screen 2..."},
        {Focusing {7, std::nullopt}, "Focusing active window..."},
        {ScreenUnavailable {5}, "Screen 5 is not available"},
        {DisplayUnavailable {QStringLiteral("42")}, "Display is no longer available"},
        {PermissionRequired {7}, "Accessibility permission is required"},
        {NoDirectionalTarget {ScreenDirection::left}, "No managed display to the left"},
        {NoDirectionalTarget {ScreenDirection::down}, "No managed display to the down"},
        {MovementFailed {7}, "The system could not move the cursor"},
        {CurrentDisplayUnavailable {}, "Current display could not be detected"},
        {SingleManagedDisplay {}, "Only one managed display is available"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplaySettingsView::message(c.result, displays, english), QString::fromUtf8(c.text))
            << c.text;
}

TEST(DisplaySettingsViewTest, TranslatesTheOutcomeAndKeepsNamesAsTheyAre)
{
    const Localizer japanese(QLocale(QStringLiteral("ja_JP")));
    // The name holds a placeholder and markup on purpose. It has to come out unchanged, neither
    // filled in as a format argument nor escaped.
    const std::vector<DisplayInfo> displays {display(7, "DUMMY0", QStringLiteral("%1 <b>desk</b>"))};
    EXPECT_EQ(DisplaySettingsView::message(Moved {7, std::nullopt, {}}, displays, japanese),
        QStringLiteral("%1 <b>desk</b> に移動しました"));
}

TEST(DisplaySettingsViewTest, MarksSuccessQuietlyAndFailureAsAWarning)
{
    using Tone = DisplaySettingsView::OutcomeTone;
    const struct {
        CursorMoveResult result;
        const char* symbol;
        Tone tone;
    } cases[] = {
        {Moved {1, 1, {}}, "checkmark.circle", Tone::secondary},
        {Focusing {1, std::nullopt}, "scope", Tone::secondary},
        {ScreenUnavailable {3}, "exclamationmark.triangle", Tone::warning},
        {NoDirectionalTarget {ScreenDirection::up}, "exclamationmark.triangle", Tone::warning},
        {SingleManagedDisplay {}, "exclamationmark.triangle", Tone::warning},
    };
    for (const auto& c : cases) {
        const auto style = DisplaySettingsView::outcomeStyle(c.result);
        // The symbols are C strings, so EXPECT_STREQ compares their characters where EXPECT_EQ
        // would compare pointers.
        EXPECT_STREQ(style.symbol, c.symbol);
        EXPECT_EQ(style.tone, c.tone);
    }
}

TEST(DisplayRowViewTest, DescribesTheDisplayInWholePixels)
{
    DisplayInfo info = display(1, "Built-in");
    info.frame = Rect(0, 0, 1512, 982);
    // The height differs from the frame's, so the size in the metadata text shows that the full
    // frame is used.
    info.visibleFrame = Rect(0, 0, 1512, 949);
    info.scaleFactor = 2;
    const QLocale english(QStringLiteral("en_US"));
    // The size is the frame times the scale factor: 1512 × 2 = 3024 and 982 × 2 = 1964.
    EXPECT_EQ(DisplayRowView::metadata(info, english), QStringLiteral("ID 1 · 3024 × 1964 px · 2×"));
    // A fractional scale keeps its decimal in the text, while 1512 × 1.5 = 2268 and 982 × 1.5 =
    // 1473 stay whole.
    info.scaleFactor = 1.5;
    EXPECT_EQ(DisplayRowView::metadata(info, english), QStringLiteral("ID 1 · 2268 × 1473 px · 1.5×"));
    EXPECT_EQ(DisplayRowView::shortDescription(info.visibleFrame), QStringLiteral("(0, 0, 1512, 949)"));
}

TEST(DisplayRowViewTest, RoundsHalvesAwayFromZeroAndNeverShowsGarbage)
{
    EXPECT_EQ(
        DisplayRowView::shortDescription(Rect(0.5, -0.5, 1439.5, 0.49)), QStringLiteral("(1, -1, 1440, 0)"));
    // Values that are not finite or far too large for an integer print as a question mark. The
    // height prints as -3, so the text takes the stored size and not the magnitude.
    EXPECT_EQ(
        DisplayRowView::shortDescription(Rect(NAN, INFINITY, 1e300, -2.5)), QStringLiteral("(?, ?, ?, -3)"));
}

}  // namespace
}  // namespace lumaro
