#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace lumaro {

// Forces the language of the menu and the settings window, or follows the system.
enum class AppLanguage { system, english, simplifiedChinese, traditionalChinese, japanese, korean };

// In the order the language picker lists them.
inline constexpr std::array<AppLanguage, 6> allAppLanguages
    = {AppLanguage::system, AppLanguage::english, AppLanguage::simplifiedChinese,
        AppLanguage::traditionalChinese, AppLanguage::japanese, AppLanguage::korean};

QString rawValue(AppLanguage language);
// Exact, case-sensitive match of a raw value.
std::optional<AppLanguage> appLanguageFromRawValue(const QString& rawValue);
// The localization key of the title; the languages' own names for all but system and English.
QString titleKey(AppLanguage language);
// The BCP-47 identifier of the locale to apply ("zh-Hans"); system gives the current locale's
// identifier ("en-US"), read at the moment of the call.
QString localeIdentifier(AppLanguage language, const QLocale& currentLocale = QLocale::system());

}  // namespace lumaro
