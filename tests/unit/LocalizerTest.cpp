#include "Platform/Localizer.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace lumaro;

TEST(LocalizerTest, FillsPlaceholdersInOrderAndByPosition)
{
    struct Case {
        const char* pattern;
        std::initializer_list<QVariant> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"Screen %lld", {3}, "Screen 3"},
        {"%@ on %@", {QStringLiteral("Editor"), QStringLiteral("DP-1")}, "Editor on DP-1"},
        {"%2$@ の %1$lld", {2, QStringLiteral("Editor")}, "Editor の 2"},
        {"100%% sure, %d", {7}, "100% sure, 7"},
        {"Missing %@", {}, "Missing %@"},
        {"No placeholders", {1}, "No placeholders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Localizer::fill(QString::fromUtf8(c.pattern), c.arguments), QString::fromUtf8(c.expected));
    }
}

TEST(LocalizerTest, PicksTheTranslationOfEachSupportedLanguage)
{
    struct Case {
        const char* locale;
        const char* name;
    };
    const Case cases[] = {
        {"zh_CN", "zh_CN"},
        {"zh_SG", "zh_CN"},
        {"zh_Hans_HK", "zh_CN"},
        {"zh_TW", "zh_TW"},
        {"zh_HK", "zh_TW"},
        {"zh_Hant", "zh_TW"},
        {"ja_JP", "ja"},
        {"ko_KR", "ko"},
        {"en_US", "en"},
        {"de_DE", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(
            Localizer::translationName(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.name));
    }
}

TEST(LocalizerTest, EnglishNamesThisPlatformAndReadsOtherKeysAsThemselves)
{
    for (const char* locale : {"en_US", "de_DE"}) {
        const Localizer localizer {QLocale(QString::fromLatin1(locale))};
        EXPECT_EQ(localizer.text("macOS could not move the cursor"),
            QStringLiteral("The system could not move the cursor"));
        EXPECT_EQ(localizer.text("Cancel"), QStringLiteral("Cancel"));
    }
}

TEST(LocalizerTest, LooksKeysUpInTheCompiledTranslations)
{
    EXPECT_EQ(Localizer(QLocale(QStringLiteral("ja_JP"))).text("Cancel"), QStringLiteral("キャンセル"));
    EXPECT_EQ(Localizer(QLocale(QStringLiteral("en_US"))).text("Cancel"), QStringLiteral("Cancel"));
}

TEST(LocalizerTest, UntranslatedKeysReadAsThemselves)
{
    const Localizer localizer(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(localizer.text("Screen %lld", {4}), QStringLiteral("Screen 4"));
}

namespace {

// Every message of every translation file, by language.
std::map<QString, std::map<QString, QString>> translationFiles()
{
    std::map<QString, std::map<QString, QString>> languages;
    QDirIterator files(QStringLiteral(LUMARO_SOURCE_DIR "/resources/translations"), {QStringLiteral("*.ts")});
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QDomDocument document;
        document.setContent(&file);
        auto& messages = languages[document.documentElement().attribute(QStringLiteral("language"))];
        const QDomNodeList nodes = document.elementsByTagName(QStringLiteral("message"));
        for (int i = 0; i < nodes.size(); ++i) {
            const QDomElement message = nodes.at(i).toElement();
            const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
            const bool finished = translation.attribute(QStringLiteral("type")).isEmpty();
            messages[message.firstChildElement(QStringLiteral("source")).text()]
                = finished ? translation.text() : QString();
        }
    }
    return languages;
}

// The literal keys handed to a localizer anywhere in the program.
QSet<QString> keysUsedInSources()
{
    static const QRegularExpression call(QStringLiteral(R"((?:\.|->)text\(\s*"((?:[^"\\]|\\.)*)\")"));
    QSet<QString> keys;
    QDirIterator files(QStringLiteral(LUMARO_SOURCE_DIR "/src"),
        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto matches = call.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
            keys.insert(matches.next().captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
    }
    return keys;
}

}  // namespace

TEST(LocalizerTest, EveryKeyHasARealTranslationInEveryLanguage)
{
    const auto languages = translationFiles();
    const QStringList expected {"en", "ja", "ko", "zh_CN", "zh_TW"};
    QStringList found;
    for (const auto& [language, messages] : languages)
        found << language;
    ASSERT_EQ(found, expected);

    const QSet<QString> used = keysUsedInSources();
    for (const auto& [language, messages] : languages) {
        // English holds only the texts adapted to this platform; the other keys read as themselves.
        for (const QString& key : used)
            EXPECT_TRUE(language == QStringLiteral("en") || messages.count(key))
                << language.toStdString() << " lacks \"" << key.toStdString() << '"';
        for (const auto& [key, translation] : messages)
            EXPECT_FALSE(translation.isEmpty())
                << language.toStdString() << " has no translation of \"" << key.toStdString() << '"';
    }
}
