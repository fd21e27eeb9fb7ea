/*
 * Pins the appearance modes to their order, raw strings, titles and colour schemes, and checks
 * that only an exact raw string is read back as a mode.
 */
#include "Models/AppearanceMode.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(AppearanceModeTest, CasesInOrderWithRawValuesTitlesAndSchemes)
{
    const struct {
        AppearanceMode mode;
        const char* raw;
        const char* title;
        std::optional<ColorScheme> scheme;
    } cases[] = {
        {AppearanceMode::system, "system", "System", std::nullopt},
        {AppearanceMode::light, "light", "Light", ColorScheme::light},
        {AppearanceMode::dark, "dark", "Dark", ColorScheme::dark},
    };
    // Stops the test when the counts differ, because the loop uses one index for both lists.
    ASSERT_EQ(allAppearanceModes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& entry = cases[i];
        SCOPED_TRACE(entry.raw);
        EXPECT_EQ(allAppearanceModes[i], entry.mode);
        EXPECT_EQ(rawValue(entry.mode), entry.raw);
        EXPECT_EQ(appearanceModeFromRawValue(entry.raw), entry.mode);
        EXPECT_EQ(titleKey(entry.mode), entry.title);
        EXPECT_EQ(colorScheme(entry.mode), entry.scheme);
    }
}

TEST(AppearanceModeTest, OnlyExactRawValuesCreateAMode)
{
    // A wrong capital, no text, an unknown word and a leading space all give no mode: case is not
    // folded and blanks are not trimmed.
    for (const char* text : {"Dark", "", "auto", " light"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(appearanceModeFromRawValue(text), std::nullopt);
    }
}
