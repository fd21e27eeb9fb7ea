/*
 * Checks how Localizer chooses a language, looks a key up, falls back and fills placeholders, and
 * then checks the translation files themselves against the sources. The lookup tests use the
 * built-in translations, except one that compiles its own small files with lrelease into a
 * temporary directory. The last two tests read the .ts files as XML and compare them with what
 * lupdate extracts from the source tree, once in each direction: marked texts need translations,
 * and translations need a marked text. Those tests depend on the tool and source paths given as
 * LUMARO_ macros at build time.
 */
#include "Platform/Localizer.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace lumaro;

TEST(LocalizerTest, FillsPlaceholdersInOrderAndByPosition)
{
    struct Case {
        const char* pattern;
        std::initializer_list<QVariant> arguments;
        const char* expected;
    };
    // Plain placeholders take the arguments in turn, numbered ones by position: in the third row
    // %2$@ takes "Editor" and %1$lld takes 2, so the words can change order between languages. A
    // doubled percent sign becomes one and uses up no argument. A placeholder without an argument
    // stays as written, and a surplus argument is ignored.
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
    // Chinese is chosen by script rather than by territory alone: zh_Hans_HK gets the simplified
    // texts although plain zh_HK gets the traditional ones. A language without its own
    // translation, such as German, ends at English.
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
    // German has no file of its own and so has to give the same adapted wording as English.
    // "Cancel" has no adapted wording and comes back as the key.
    for (const char* locale : {"en_US", "de_DE"}) {
        const Localizer localizer {QLocale(QString::fromLatin1(locale))};
        EXPECT_EQ(localizer.text("macOS could not move the cursor"),
            QStringLiteral("The system could not move the cursor"));
        EXPECT_EQ(localizer.text("Cancel"), QStringLiteral("Cancel"));
        EXPECT_EQ(localizer.text("Open System Settings"), QStringLiteral("Open Accessibility Settings"));
        EXPECT_EQ(localizer.text("Control + Option may conflict with macOS VoiceOver shortcuts."),
            QStringLiteral("Ctrl+Alt may conflict with the screen reader's shortcuts."));
    }
}

// The tab's own name, wherever a text sends the user to it.
TEST(LocalizerTest, TextsThatSendTheUserToATabNameItAsTheTabDoes)
{
    for (const char* locale : {"en_US", "ja_JP", "ko_KR", "zh_CN", "zh_TW"}) {
        const Localizer localizer {QLocale(QString::fromLatin1(locale))};
        // The tab name is looked up in the same language as the longer text, so translating one of
        // the two differently from the other makes this fail.
        const QString tab = localizer.text("Cursor & Apps");
        EXPECT_TRUE(
            localizer
                .text("Configured under Cursor & Apps. Find an app by letter, then use the same modifiers "
                      "with a screen number or arrow.")
                .contains(tab))
            << locale << ": " << tab.toStdString();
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
    // The fallback to the key happens before the placeholders are filled, so even a text without a
    // translation shows the number.
    EXPECT_EQ(localizer.text("Screen %lld", {4}), QStringLiteral("Screen 4"));
}

namespace localizer_test {

// Compiles a translation file of the given language and messages into the directory.
void compile(const QTemporaryDir& directory, const QString& language,
    const std::vector<std::pair<const char*, const char*>>& messages)
{
    // The messages go into the XML unescaped, so they must not contain characters such as & or <.
    // The ASSERT checks below leave only this function; the calling test carries on and fails at
    // its own expectations.
    QString ts
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" "
                         "language=\"%1\">\n<context>\n<name>Lumaro</name>\n")
              .arg(language);
    for (const auto& [source, translation] : messages)
        ts += QStringLiteral("<message><source>%1</source><translation>%2</translation></message>\n")
                  .arg(QString::fromUtf8(source), QString::fromUtf8(translation));
    ts += QStringLiteral("</context>\n</TS>\n");
    const QString path = directory.filePath(QStringLiteral("lumaro_test_%1.ts").arg(language));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ts.toUtf8());
    // The file has to be closed before lrelease starts, or the tool could read it before the
    // buffered text reaches the disk.
    file.close();
    QProcess lrelease;
    lrelease.start(QStringLiteral(LUMARO_LRELEASE), {QStringLiteral("-silent"), path});
    // Waiting comes first because the exit code means something only once the process has ended; a
    // tool that does not start or takes over a minute fails here.
    ASSERT_TRUE(lrelease.waitForFinished(60000));
    ASSERT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();
}

}  // namespace localizer_test

// A language that lacks a text, or left it blank, shows it as English does: the words for this platform where
// the English files have them, else the key; never an empty label.
TEST(LocalizerTest, ATextALanguageLacksReadsAsInEnglish)
{
    const QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // The Japanese file covers three situations: a real translation, one that is only a space, and
    // an empty one. "Show Menu Bar Icon" is blank here and therefore takes "Show Tray Icon" from
    // the English file. "Screen %lld" is empty here and absent there, so the key itself is used
    // and filled to "Screen 4".
    localizer_test::compile(directory, QStringLiteral("ja"),
        {{"Cancel", "キャンセル"}, {"Show Menu Bar Icon", " "}, {"Screen %lld", ""}});
    localizer_test::compile(directory, QStringLiteral("en"),
        {{"Hide Dock Icon", "Hide Taskbar Entry"}, {"Show Menu Bar Icon", "Show Tray Icon"}});
    const Localizer japanese(QLocale(QStringLiteral("ja_JP")), directory.path());
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Cancel", "キャンセル"},
        {"Hide Dock Icon", "Hide Taskbar Entry"},
        {"Show Menu Bar Icon", "Show Tray Icon"},
        {"Screen %lld", "Screen 4"},
        {"Launch at Login", "Launch at Login"},
    };
    // The argument 4 goes to every key, though only "Screen %lld" has a place for it; the others
    // show that it does no harm.
    for (const auto& c : cases)
        EXPECT_EQ(japanese.text(c.key, {4}), QString::fromUtf8(c.expected)) << c.key;
}

namespace {

// The context every key is looked up in.
const QString lumaroContext = QStringLiteral("Lumaro");

// One message of a translation file; its translation is empty unless finished (not unfinished, vanished or
// obsolete).
struct Message {
    QString context;
    QString key;
    QString translation;
};

struct TranslationFile {
    QString language;
    std::vector<Message> messages;
};

// A file that cannot be opened or parsed is recorded as a test failure and yields an empty result,
// so callers can go on without checking.
TranslationFile readTranslationFile(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    TranslationFile result {document.documentElement().attribute(QStringLiteral("language")), {}};
    const QDomNodeList messages = document.elementsByTagName(QStringLiteral("message"));
    for (int i = 0; i < messages.size(); ++i) {
        const QDomElement message = messages.at(i).toElement();
        const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
        // A finished message has no type attribute, and a missing attribute reads as an empty
        // string. Any type, such as unfinished, therefore drops the text, which makes an empty
        // translation the one sign of "not usable" for the tests below.
        const bool finished = translation.attribute(QStringLiteral("type")).isEmpty();
        // The context name is not part of the message; it is the name element beside it in the
        // enclosing context element.
        result.messages.push_back({message.parentNode().firstChildElement(QStringLiteral("name")).text(),
            message.firstChildElement(QStringLiteral("source")).text(),
            finished ? translation.text() : QString()});
    }
    return result;
}

// Every message of every translation file, by language.
std::map<QString, std::vector<Message>> translationFiles()
{
    std::map<QString, std::vector<Message>> languages;
    QDirIterator files(QStringLiteral(LUMARO_SOURCE_DIR "/resources/translations"), {QStringLiteral("*.ts")});
    while (files.hasNext()) {
        TranslationFile file = readTranslationFile(files.next());
        // Two files with the same language attribute are joined under one entry. The language
        // comes from inside the file, not from its name, and a file that could not be read lands
        // under an empty language, which the list of expected languages then also rejects.
        auto& messages = languages[file.language];
        messages.insert(messages.end(), file.messages.begin(), file.messages.end());
    }
    return languages;
}

// The texts the sources mark for translation, as lupdate extracts them.
std::vector<Message> markedTexts()
{
    // The directory and the catalog in it vanish when this function returns, so the catalog is
    // parsed into messages before that. The catalog is freshly made and holds no translations;
    // only the context and key of its messages are of use.
    const QTemporaryDir directory;
    const QString catalog = directory.filePath(QStringLiteral("texts.ts"));
    const QString sources = QStringLiteral(LUMARO_SOURCE_DIR "/src");
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUMARO_LUPDATE),
        {"-silent", "-locations", "none", "-I", sources, sources, "-ts", catalog});
    // A failed or stuck lupdate gives an empty list, which the callers treat as fatal, since
    // checking no texts at all would otherwise pass.
    if (!lupdate.waitForFinished(60000) || lupdate.exitCode() != 0) {
        ADD_FAILURE() << "lupdate failed: " << lupdate.readAllStandardError().toStdString();
        return {};
    }
    return readTranslationFile(catalog).messages;
}

}  // namespace

TEST(LocalizerTest, EveryMarkedTextHasARealTranslationInEveryLanguage)
{
    const auto languages = translationFiles();
    // The order matters: the languages come out of a std::map sorted by key, and the lists are
    // compared element by element. A new language has to be inserted at its sorted place.
    const QStringList expected {"en", "ja", "ko", "zh_CN", "zh_TW"};
    QStringList found;
    for (const auto& [language, messages] : languages)
        found << language;
    ASSERT_EQ(found, expected);

    const std::vector<Message> marked = markedTexts();
    ASSERT_FALSE(marked.empty());
    // Keys are compared without their context further down, so a text marked in another context
    // has to be caught here; the lookup would not find its translation.
    for (const Message& text : marked)
        EXPECT_EQ(text.context, lumaroContext)
            << '"' << text.key.toStdString() << "\" is marked in another context";
    for (const auto& [language, messages] : languages) {
        // English holds only the texts adapted to this platform; the other keys read as themselves.
        if (language == QStringLiteral("en"))
            continue;
        // Only finished, non-empty translations enter the set, so an unfinished entry counts the
        // same as one that is not there.
        QSet<QString> translated;
        for (const Message& message : messages) {
            if (!message.translation.isEmpty())
                translated.insert(message.key);
        }
        for (const Message& text : marked)
            EXPECT_TRUE(translated.contains(text.key))
                << language.toStdString() << " has no translation of \"" << text.key.toStdString()
                << "\" (build update_translations, then translate it in Qt Linguist)";
    }
}

TEST(LocalizerTest, TranslationFilesHoldOnlyFinishedTextsTheSourcesMark)
{
    // This is the opposite direction of the test above: it finds entries whose source text was
    // changed or removed, and here English is checked as well, because what it does hold must
    // still be a marked and finished text.
    QSet<QString> keys;
    for (const Message& text : markedTexts())
        keys.insert(text.key);
    ASSERT_FALSE(keys.isEmpty());
    for (const auto& [language, messages] : translationFiles()) {
        for (const Message& message : messages) {
            const std::string where = language.toStdString() + " \"" + message.key.toStdString() + '"';
            EXPECT_EQ(message.context, lumaroContext) << where;
            EXPECT_TRUE(keys.contains(message.key)) << where << " is marked nowhere in the sources";
            EXPECT_FALSE(message.translation.isEmpty()) << where << " has no finished translation";
        }
    }
}
