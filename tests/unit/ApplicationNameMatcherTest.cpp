#include "Settings/ApplicationNameMatcher.h"
#include "Settings/AppFinderSettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace lumaro;

namespace {

struct NameCase {
    const char16_t* name;
    std::string answersTo;  // every letter A-Z the name answers to, in either case
};

std::string lettersAnsweredBy(const ApplicationNameMatcher& matcher, const QString& name)
{
    std::string letters;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const bool upper = matcher.matches(name, QChar(letter));
        const bool lower = matcher.matches(name, QChar(letter).toLower());
        EXPECT_EQ(upper, lower) << "letter " << char(letter);
        if (upper)
            letters += char(letter);
    }
    return letters;
}

}  // namespace

TEST(ApplicationNameMatcherTest, NamesAnswerToTheFirstCharacterOfEachWordOrOfTheirMandarinReading)
{
    const NameCase cases[] = {
        {u"Blue Sky Editor", "BES"},
        {u"MapMaker", "M"},
        {u"notes.app", "AN"},
        {u"Jo's Tool", "JST"},
        {u"Zed+Quill\u2122 (beta)", "BQZ"},
        {u"1Writer 7", ""},
        {u"\u00C9mile", ""},  // É precomposed
        {u"E\u0301mile", ""},  // E and a combining acute: one character, not E
        {u"\u00C9mile.app", "A"},  // punctuation alone does not open the transliteration path
        {u"\u5FAE\u4FE1", "W"},  // 微信, wēi xìn
        {u"\u7F51\u6613\u4E91\u97F3\u4E50", "W"},  // 网易云音乐: only the first syllable counts
        {u"QQ\u97F3\u4E50", "Q"},  // QQ音乐: through its first word; the reading starts with Q too
        {u"\u30AB\u30E1\u30E9", ""},  // カメラ: no Han characters, no transliteration
        {u"\uD55C\uAE00 Writer", "W"},
        {u"", ""},
    };
    const ApplicationNameMatcher matcher;
    for (const NameCase& test : cases) {
        const QString name = QString::fromUtf16(test.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(lettersAnsweredBy(matcher, name), test.answersTo);
    }
}

TEST(ApplicationNameMatcherTest, AccentedLetterMatchesWhateverItsComposition)
{
    const ApplicationNameMatcher matcher;
    for (const QString& name : {QStringLiteral("\u00C9mile"), QStringLiteral("E\u0301mile")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(matcher.matches(name, QChar(0x00C9)));
        EXPECT_TRUE(matcher.matches(name, QChar(0x00E9)));
    }
}

TEST(PreferredApplicationTest, MatchesByNameOnly)
{
    const PreferredApplication application {
        QStringLiteral("org.example.weixin"), QStringLiteral("\u5FAE\u4FE1")};
    EXPECT_TRUE(application.matches(QChar(u'w')));
    EXPECT_FALSE(application.matches(QChar(u'O')));
    EXPECT_FALSE(application.matches(QChar(u'X')));
}
