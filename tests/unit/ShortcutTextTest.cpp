/*
 * Checks the text shown for shortcuts: modifier names and the key joined with plus signs. The
 * first tests use the parts that need no language, then whole commands are rendered through a
 * localizer built for a given locale. Modifier names, letters, digits and arrow glyphs stay the
 * same across locales, while words such as Space, Return and "arrows" are translated. The last
 * test sweeps five locales for glyphs and names that must not appear.
 */
#include "Settings/ShortcutText.h"

#include "Platform/Localizer.h"
#include "support/Hotkeys.h"

#include <QLocale>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing::modifiers;

namespace shortcut_text_test {

QLocale locale(const char* name)
{
    return QLocale(QString::fromLatin1(name));
}

TEST(ShortcutTextTest, NamesTheModifiersAsAPcKeyboardPrintsThem)
{
    EXPECT_EQ(ShortcutText::keyName(control), QStringLiteral("Ctrl"));
    EXPECT_EQ(ShortcutText::keyName(option), QStringLiteral("Alt"));
    EXPECT_EQ(ShortcutText::keyName(shift), QStringLiteral("Shift"));
    EXPECT_EQ(ShortcutText::keyName(command), QStringLiteral("Super"));
}

TEST(ShortcutTextTest, JoinsTheChordInStoredOrderWithPlusSigns)
{
    // The chord is printed as stored, not sorted: the first two cases hold the same modifiers and
    // differ only in order. An empty chord gives the bare key with no leading plus sign.
    const struct {
        ModifierChord chord;
        const char* key;
        const char* expected;
    } cases[] = {
        {{control, command}, "2", "Ctrl+Super+2"},
        {{command, control}, "2", "Super+Ctrl+2"},
        {{control, option, command}, "A–Z", "Ctrl+Alt+Super+A–Z"},
        {{option, command}, "W", "Alt+Super+W"},
        {{command}, "W", "Super+W"},
        {{control, option, shift}, "←/→/↑/↓", "Ctrl+Alt+Shift+←/→/↑/↓"},
        {{}, "A", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The keys and expected texts contain arrows and an en dash, so both sides are decoded as
        // UTF-8.
        EXPECT_EQ(ShortcutText::chord(c.chord, QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
    }
}

// Key names read the same in every language; only words for keys are translated.
TEST(ShortcutTextTest, CommandsReadTheSameInEveryLanguageButForTheWordsForKeys)
{
    const ModifierChord chord {control, command};
    // Pairs the same command across locales: showOverlay ends in "Space" for en_US and in a
    // translated word for ja_JP and zh_CN, while screen 2 and the letter T read alike in en_US and
    // ja_JP.
    const struct {
        const char* locale;
        HotkeyCommand command;
        const char* expected;
    } cases[] = {
        {"en_US", HotkeyCommand::jumpScreen(2), "Ctrl+Super+2"},
        {"en_US", HotkeyCommand::showOverlay(), "Ctrl+Super+Space"},
        {"en_US", HotkeyCommand::findCursor(), "Ctrl+Super+Return"},
        {"en_US", HotkeyCommand::jumpLeft(), "Ctrl+Super+←"},
        {"en_US", HotkeyCommand::activateApp(u'T'), "Ctrl+Super+T"},
        {"en_US", HotkeyCommand::maximizeActiveWindow(), "Ctrl+Super+W"},
        {"ja_JP", HotkeyCommand::jumpScreen(2), "Ctrl+Super+2"},
        {"ja_JP", HotkeyCommand::activateApp(u'T'), "Ctrl+Super+T"},
        {"ja_JP", HotkeyCommand::showOverlay(), "Ctrl+Super+スペース"},
        {"zh_CN", HotkeyCommand::showOverlay(), "Ctrl+Super+空格"},
        {"zh_CN", HotkeyCommand::findCursor(), "Ctrl+Super+回车"},
        {"ko_KR", HotkeyCommand::tileActiveWindow(ScreenDirection::up), "Ctrl+Super+↑"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.expected);
        const Localizer localizer(locale(c.locale));
        EXPECT_EQ(ShortcutText::command(chord, c.command, localizer), QString::fromUtf8(c.expected));
    }
}

TEST(ShortcutTextTest, NumbersOrArrowsTranslatesOnlyTheWordForTheArrows)
{
    const ModifierChord chord {control, option, command};
    // The range text is passed in ready-made and printed unchanged; only the part after the slash
    // depends on the localizer.
    EXPECT_EQ(ShortcutText::numbersOrArrows(chord, QStringLiteral("1–3"), Localizer(locale("en_US"))),
        QStringLiteral("Ctrl+Alt+Super+1–3 / arrows"));
    EXPECT_EQ(ShortcutText::numbersOrArrows(chord, QStringLiteral("1–N"), Localizer(locale("ja_JP"))),
        QStringLiteral("Ctrl+Alt+Super+1–N / 矢印キー"));
}

// No text of a shortcut carries the other platform's glyphs or key names, in any language.
TEST(ShortcutTextTest, NoShortcutTextUsesAnotherPlatformsGlyphsOrNames)
{
    // The match is on substrings and is case-sensitive, so "Control" does not hit the expected
    // "Ctrl".
    const QStringList foreign {QStringLiteral("⌃"), QStringLiteral("⌥"), QStringLiteral("⌘"),
        QStringLiteral("⇧"), QStringLiteral("↩"), QStringLiteral("Option"), QStringLiteral("Command"),
        QStringLiteral("Control")};
    const std::vector<HotkeyCommand> commands {HotkeyCommand::showOverlay(), HotkeyCommand::findCursor(),
        HotkeyCommand::jumpLeft(), HotkeyCommand::maximizeActiveWindow()};
    for (const char* name : {"en_US", "ja_JP", "ko_KR", "zh_CN", "zh_TW"}) {
        const Localizer localizer(locale(name));
        for (const HotkeyCommand& each : commands) {
            // Uses all four modifiers, so each modifier name is checked together with a word key,
            // an arrow or a letter.
            const QString text = ShortcutText::command({control, option, shift, command}, each, localizer);
            for (const QString& word : foreign)
                EXPECT_FALSE(text.contains(word)) << name << ": " << text.toStdString();
        }
    }
}

}  // namespace shortcut_text_test
