/*
 * Checks which locale and translation each language setting leads to, and that a running
 * SceneLanguage switches as soon as the setting changes. locale() combines the setting with the
 * system's locale, and translationName() picks the translation for the result. The second test
 * goes through a settings store and counts the changed signals.
 */
#include "Views/Shell/SceneLanguage.h"

#include "Settings/SettingsStore.h"
#include "fakes/FakeUserDefaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumaro;

TEST(SceneLanguageTest, EachLanguageSettingGivesItsLocale)
{
    // German has no translation of its own here: under the system setting the locale stays German
    // while the texts fall back to "en". As the system locale of the Chinese, Korean and Japanese
    // rows, it also shows that an explicit setting overrides the system.
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    const struct {
        AppLanguage language;
        QLocale systemLocale;
        QLocale::Language expectedLanguage;
        QLocale::Script expectedScript;
        const char* translation;
    } cases[] = {
        {AppLanguage::system, german, QLocale::German, QLocale::LatinScript, "en"},
        {AppLanguage::system, japan, QLocale::Japanese, QLocale::JapaneseScript, "ja"},
        {AppLanguage::english, japan, QLocale::English, QLocale::LatinScript, "en"},
        {AppLanguage::simplifiedChinese, german, QLocale::Chinese, QLocale::SimplifiedChineseScript, "zh_CN"},
        {AppLanguage::traditionalChinese, german, QLocale::Chinese, QLocale::TraditionalChineseScript,
            "zh_TW"},
        {AppLanguage::japanese, german, QLocale::Japanese, QLocale::JapaneseScript, "ja"},
        {AppLanguage::korean, german, QLocale::Korean, QLocale::KoreanScript, "ko"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(
            rawValue(entry.language).toStdString() + " on " + entry.systemLocale.name().toStdString());
        const QLocale locale = SceneLanguage::locale(entry.language, entry.systemLocale);
        EXPECT_EQ(locale.language(), entry.expectedLanguage);
        // The two Chinese settings share one language and differ only in script, which decides
        // between zh_CN and zh_TW.
        EXPECT_EQ(locale.script(), entry.expectedScript);
        EXPECT_EQ(Localizer::translationName(locale), entry.translation);
    }
}

TEST(SceneLanguageTest, AChangedLanguageSettingReplacesTheLocalizerAtOnce)
{
    lumaro::testing::FakeUserDefaults defaults;
    SettingsStore store(defaults);
    SceneLanguage language(store, QLocale(QLocale::English, QLocale::UnitedStates));
    QSignalSpy changed(&language, &SceneLanguage::changed);
    EXPECT_EQ(language.localizer().text("Lumaro Settings"), QStringLiteral("Lumaro Settings"));

    store.setLanguage(AppLanguage::japanese);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(language.locale().language(), QLocale::Japanese);
    EXPECT_EQ(language.localizer().text("Lumaro Settings"), QStringLiteral("Lumaro の設定"));

    // The system setting leads back to the locale given to the constructor, US English, so the
    // first text returns. The localizer is fetched again for each check, as every change replaces
    // it.
    store.setLanguage(AppLanguage::system);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(language.localizer().text("Lumaro Settings"), QStringLiteral("Lumaro Settings"));
}
