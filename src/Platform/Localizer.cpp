/*
 * Loads the translation files of one language, then those of English, and keeps them in that
 * order. A lookup asks each in turn, takes the first translation that is not blank and otherwise
 * the key itself, then fills the placeholders in one pass from left to right. The list does not
 * change after construction, so lookups only read it.
 */
#include "Platform/Localizer.h"

#include <QDir>
#include <QRegularExpression>

namespace lumaro {

namespace {

const char* const translationContext = "Lumaro";

QString argumentText(const QVariant& argument)
{
    // Texts go first because Qt can convert them to numbers: "007" would come out of the next
    // branch as 7.
    if (argument.typeId() == QMetaType::QString)
        return argument.toString();
    // Doubles are held back because toLongLong would round 2.5 to a whole number; a bool becomes 1
    // or 0.
    if (argument.canConvert<qlonglong>() && argument.typeId() != QMetaType::Double)
        return QString::number(argument.toLongLong());
    return argument.toString();
}

}  // namespace

Localizer::Localizer(const QLocale& locale, const QString& directory)
    : m_locale(locale)
{
    QStringList names {translationName(locale)};
    // English comes last, for the texts a language lacks.
    if (names.front() != QStringLiteral("en"))
        names << QStringLiteral("en");
    // Each part of the program keeps its texts in files of its own: lumaro_<part>_<language>.
    const QDir translations(directory);
    for (const QString& name : names) {
        // Sorting by name fixes the order among the parts: if two files of a language translate
        // the same key, the first by name wins.
        const QStringList files = translations.entryList(
            {QStringLiteral("lumaro_*_") + name + QStringLiteral(".qm")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(translations.filePath(file)))
                m_translators.push_back(std::move(translator));
        }
    }
}

Localizer::~Localizer() = default;

QString Localizer::translationName(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Chinese: {
        // A stated script outweighs the territory, so Simplified script in Hong Kong gives zh_CN;
        // the territory decides only when no script is given.
        const bool traditional = locale.script() == QLocale::TraditionalChineseScript
            || (locale.script() == QLocale::AnyScript
                && (locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong
                    || locale.territory() == QLocale::Macau));
        return traditional ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
    }
    case QLocale::Japanese: return QStringLiteral("ja");
    case QLocale::Korean: return QStringLiteral("ko");
    // English and every language without translations: the keys, but for the texts that name another
    // platform, which the English files adapt to this one.
    default: return QStringLiteral("en");
    }
}

QString Localizer::pattern(const char* key) const
{
    for (const auto& translator : m_translators) {
        QString translation = translator->translate(translationContext, key);
        if (!translation.trimmed().isEmpty())
            return translation;
    }
    return QString::fromUtf8(key);
}

QString Localizer::text(const char* key, std::initializer_list<QVariant> arguments) const
{
    return fill(pattern(key), arguments);
}

QString Localizer::text(const QString& key, std::initializer_list<QVariant> arguments) const
{
    return text(key.toUtf8().constData(), arguments);
}

QString Localizer::fill(const QString& pattern, std::initializer_list<QVariant> arguments)
{
    return fill(pattern, QVariantList(arguments));
}

QString Localizer::fill(const QString& pattern, const QVariantList& values)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(%(?:(\d+)\$)?(lld|ld|d|@)|%%)"));
    QString result;
    qsizetype copied = 0;
    qsizetype nextArgument = 0;
    auto match = placeholder.globalMatch(pattern);
    while (match.hasNext()) {
        const QRegularExpressionMatch found = match.next();
        // Only the pattern is scanned, so an argument that itself contains "%d" goes in unchanged.
        result += QStringView(pattern).mid(copied, found.capturedStart() - copied);
        copied = found.capturedEnd();
        if (found.captured(0) == QStringLiteral("%%")) {
            result += QLatin1Char('%');
            continue;
        }
        // Numbered placeholders count from 1 and leave the running counter alone: "%2$@ %@" with a
        // and b gives "b a".
        const qsizetype index = found.hasCaptured(1) ? found.captured(1).toLongLong() - 1 : nextArgument++;
        // A position beyond the arguments, or "%0$d" with its index of -1, keeps the placeholder's
        // own text.
        result += index >= 0 && index < values.size() ? argumentText(values[index]) : found.captured(0);
    }
    result += QStringView(pattern).mid(copied);
    return result;
}

}  // namespace lumaro
