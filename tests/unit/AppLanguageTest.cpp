/*
 * Fixes the list of languages, the raw values they are stored and read back by, their titles and
 * their locale identifiers. The system entry takes its identifier from a locale, while the other
 * five have a fixed one.
 */
#include "Settings/AppLanguage.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(AppLanguageTest, CasesInPickerOrderWithRawValuesTitlesAndLocales)
{
    const struct {
        AppLanguage language;
        const char* raw;
        QString title;
        const char* locale;
    } cases[] = {
        {AppLanguage::english, "english", "English", "en"},
        {AppLanguage::simplifiedChinese, "simplifiedChinese", QStringLiteral("简体中文"), "zh-Hans"},
        {AppLanguage::traditionalChinese, "traditionalChinese", QStringLiteral("繁體中文"), "zh-Hant"},
        {AppLanguage::japanese, "japanese", QStringLiteral("日本語"), "ja"},
        {AppLanguage::korean, "korean", QStringLiteral("한국어"), "ko"},
    };
    // The table leaves out the system entry, which comes first in the list. Its five rows
    // therefore match positions 1 to 5, hence the i + 1 below.
    ASSERT_EQ(allAppLanguages.size(), 6u);
    EXPECT_EQ(allAppLanguages.front(), AppLanguage::system);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& entry = cases[i];
        SCOPED_TRACE(entry.raw);
        EXPECT_EQ(allAppLanguages[i + 1], entry.language);
        EXPECT_EQ(rawValue(entry.language), entry.raw);
        EXPECT_EQ(appLanguageFromRawValue(entry.raw), entry.language);
        EXPECT_EQ(titleKey(entry.language), entry.title);
        // The German locale matches no row, so the result shows that a chosen language ignores the
        // locale passed in.
        EXPECT_EQ(localeIdentifier(entry.language, QLocale(QLocale::German, QLocale::Germany)), entry.locale);
    }
}

TEST(AppLanguageTest, SystemFollowsTheCurrentLocaleInBcp47Form)
{
    EXPECT_EQ(rawValue(AppLanguage::system), "system");
    EXPECT_EQ(appLanguageFromRawValue("system"), AppLanguage::system);
    EXPECT_EQ(titleKey(AppLanguage::system), "System Default");
    EXPECT_EQ(
        localeIdentifier(AppLanguage::system, QLocale(QLocale::English, QLocale::UnitedStates)), "en-US");
    EXPECT_EQ(localeIdentifier(AppLanguage::system, QLocale(QLocale::Korean, QLocale::SouthKorea)), "ko-KR");
    // Without an argument the result depends on the machine, so the test checks just the form: the
    // separator is a hyphen, not the underscore of QLocale::name().
    EXPECT_FALSE(localeIdentifier(AppLanguage::system).contains(QLatin1Char('_')));
}

TEST(AppLanguageTest, OnlyExactRawValuesCreateALanguage)
{
    // Matching is case-sensitive, and a locale identifier such as en is not a raw value.
    for (const char* text : {"English", "en", "", "Korean"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(appLanguageFromRawValue(text), std::nullopt);
    }
}
