#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <vector>

namespace lumaro {

// Looks up user-visible texts for one locale. Keys are the English texts; placeholders "%lld", "%d"
// and "%@" are filled in order, and translations may address arguments by position ("%2$@").
// Each part of the program gets its own localizer, so the menu and settings window can follow the
// language setting while overlays and prompts follow the system.
class Localizer {
public:
    // The translations are the compiled files lumaro_<part>_<language>.qm in the directory.
    explicit Localizer(
        const QLocale& locale = QLocale::system(), const QString& directory = QStringLiteral(":/i18n"));
    ~Localizer();

    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;

    const QLocale& locale() const { return m_locale; }

    // The translation of key with its placeholders filled in. A text the language lacks (or leaves blank)
    // reads as in English: the English files' wording for this platform, else the key itself; never empty.
    QString text(const char* key, std::initializer_list<QVariant> arguments = {}) const;
    QString text(const QString& key, std::initializer_list<QVariant> arguments = {}) const;

    // Fills "%lld", "%d", "%@" and positional "%N$…" placeholders; "%%" is a percent sign.
    static QString fill(const QString& pattern, std::initializer_list<QVariant> arguments);
    static QString fill(const QString& pattern, const QVariantList& arguments);

    // The translation file's suffix for a locale: "zh_CN", "zh_TW", "ja", "ko", and "en" for English and
    // every language without translations (the English files hold only the texts adapted to this platform).
    static QString translationName(const QLocale& locale);

private:
    // The translation of key, or key itself where none exists.
    QString pattern(const char* key) const;

    QLocale m_locale;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

}  // namespace lumaro
