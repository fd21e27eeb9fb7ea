/*
 * Maps each language choice to its raw text, its title key and its locale identifier. The reverse
 * lookup compares the text with rawValue for each member of allAppLanguages, so a new language has
 * to be added to that array as well as to the three switches.
 */
#include "Settings/AppLanguage.h"

namespace lumaro {

QString rawValue(AppLanguage language)
{
    switch (language) {
    case AppLanguage::system: return QStringLiteral("system");
    case AppLanguage::english: return QStringLiteral("english");
    case AppLanguage::simplifiedChinese: return QStringLiteral("simplifiedChinese");
    case AppLanguage::traditionalChinese: return QStringLiteral("traditionalChinese");
    case AppLanguage::japanese: return QStringLiteral("japanese");
    case AppLanguage::korean: return QStringLiteral("korean");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return {};
}

std::optional<AppLanguage> appLanguageFromRawValue(const QString& text)
{
    for (AppLanguage language : allAppLanguages) {
        if (rawValue(language) == text)
            return language;
    }
    return std::nullopt;
}

QString titleKey(AppLanguage language)
{
    switch (language) {
    // QT_TRANSLATE_NOOP only marks the text for extraction under the context "Lumaro"; the result
    // is still untranslated, and the caller has to look it up.
    case AppLanguage::system: return QStringLiteral(QT_TRANSLATE_NOOP("Lumaro", "System Default"));
    case AppLanguage::english: return QStringLiteral(QT_TRANSLATE_NOOP("Lumaro", "English"));
    case AppLanguage::simplifiedChinese: return QStringLiteral(QT_TRANSLATE_NOOP("Lumaro", "简体中文"));
    case AppLanguage::traditionalChinese: return QStringLiteral(QT_TRANSLATE_NOOP("Lumaro", "繁體中文"));
    case AppLanguage::japanese: return QStringLiteral(QT_TRANSLATE_NOOP("Lumaro", "日本語"));
    case AppLanguage::korean: return QStringLiteral(QT_TRANSLATE_NOOP("Lumaro", "한국어"));
    }
    return {};
}

QString localeIdentifier(AppLanguage language, const QLocale& currentLocale)
{
    // QLocale::name() carries no script, so a system locale of zh_CN gives "zh-CN", while the
    // explicit choice gives "zh-Hans".
    switch (language) {
    // QLocale names are "en_US"; BCP-47 separates with a dash.
    case AppLanguage::system: return currentLocale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
    case AppLanguage::english: return QStringLiteral("en");
    case AppLanguage::simplifiedChinese: return QStringLiteral("zh-Hans");
    case AppLanguage::traditionalChinese: return QStringLiteral("zh-Hant");
    case AppLanguage::japanese: return QStringLiteral("ja");
    case AppLanguage::korean: return QStringLiteral("ko");
    }
    return {};
}

}  // namespace lumaro
