/*
 * Checks how commands become key bindings, each a key code with a modifier mask. The command picks
 * the key, and the settings group it belongs to picks the chord, which chordMask folds into bits.
 * Commands without a key are left out, so the result can be shorter than the input.
 */
#include "Services/Shortcuts/HotkeyBinding.h"

#include "Settings/ShortcutText.h"
#include "support/Hotkeys.h"

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing::modifiers;

TEST(HotkeyBindingTest, LetterKeyCodesCoverTheAlphabetWithTheAnsiCodes)
{
    const auto& codes = HotkeyCommand::letterKeyCodes();
    EXPECT_EQ(codes.size(), 26u);
    // The codes follow key positions and not the alphabet, so they cannot be worked out from the
    // letter and have to be looked up.
    const std::pair<char16_t, std::uint32_t> samples[]
        = {{u'A', 0}, {u'S', 1}, {u'D', 2}, {u'Z', 6}, {u'W', 13}, {u'M', 46}};
    for (const auto& [letter, code] : samples)
        EXPECT_EQ(codes.at(QChar(letter)), code) << char(letter);
    // The table is keyed by capitals, so a caller must not pass a small letter.
    EXPECT_FALSE(codes.contains(QChar(u'a')));
}

TEST(HotkeyBindingTest, ChordMaskIgnoresOrder)
{
    struct Case {
        ModifierChord chord;
        std::uint32_t mask;
    };
    // Each modifier adds its own bit, which is why order cannot matter: 0x1000 + 0x800 + 0x200 +
    // 0x100 = 0x1b00 for all four.
    const Case cases[] = {
        {{}, 0},
        {{control}, 0x1000},
        {{option}, 0x800},
        {{shift}, 0x200},
        {{command}, 0x100},
        {{control, command}, 0x1100},
        {{command, control}, 0x1100},
        {{shift, option, control, command}, 0x1b00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ShortcutText::chord(c.chord, {}).toStdString());
        EXPECT_EQ(HotkeyBinding::chordMask(c.chord), c.mask);
    }
}

TEST(HotkeyBindingTest, EachCommandTakesItsKeyAndTheChordOfItsGroup)
{
    // Every group gets a different chord, so a command that took its chord from the wrong group
    // would show a wrong mask.
    HotkeySettings settings;
    settings.screenIDModifiers = {control, option};
    settings.screenSwitchModifiers = {control, shift};
    settings.overlayModifiers = {option, command};
    AppFinderSettings appFinder;
    appFinder.modifiers = {shift, command};
    WindowControlSettings windows;
    windows.tilingModifiers = {control, option, shift};
    windows.maximizeModifiers = {option};
    windows.minimizeModifiers = {command};

    struct Case {
        HotkeyCommand command;
        std::uint32_t keyCode;
        std::uint32_t mask;
    };
    // Digit codes do not rise with the digits: 5 is 23 but 6 is 22. Moving a window to a screen
    // and cycling it use the App Finder chord, 0x200 + 0x100 = 0x300. Maximize and minimize share
    // key 13, so their chords alone tell them apart.
    const Case cases[] = {
        {HotkeyCommand::jumpScreen(1), 18, 0x1800},
        {HotkeyCommand::jumpScreen(5), 23, 0x1800},
        {HotkeyCommand::jumpScreen(6), 22, 0x1800},
        {HotkeyCommand::jumpScreen(8), 28, 0x1800},
        {HotkeyCommand::jumpLeft(), 123, 0x1200},
        {HotkeyCommand::jumpRight(), 124, 0x1200},
        {HotkeyCommand::jumpUp(), 126, 0x1200},
        {HotkeyCommand::jumpDown(), 125, 0x1200},
        {HotkeyCommand::showOverlay(), 49, 0x900},
        {HotkeyCommand::findCursor(), 36, 0x900},
        {HotkeyCommand::activateApp(u'M'), 46, 0x300},
        {HotkeyCommand::moveActiveWindow(7), 26, 0x300},
        {HotkeyCommand::cycleActiveWindow(ScreenDirection::down), 125, 0x300},
        {HotkeyCommand::tileActiveWindow(ScreenDirection::up), 126, 0x1a00},
        {HotkeyCommand::maximizeActiveWindow(), 13, 0x800},
        {HotkeyCommand::minimizeActiveWindow(), 13, 0x100},
    };
    std::vector<HotkeyCommand> commands;
    std::vector<HotkeyBinding> expected;
    for (const Case& c : cases) {
        commands.push_back(c.command);
        expected.push_back({c.command, c.keyCode, c.mask});
    }
    // Comparing whole vectors also checks that bindings come out in the order of the commands.
    EXPECT_EQ(HotkeyBinding::bindings(settings, appFinder, windows, commands), expected);
    EXPECT_TRUE(HotkeyBinding::bindings(settings, appFinder, windows, {}).empty());
}

TEST(HotkeyBindingTest, CommandsWithoutATriggerKeyGetNoBinding)
{
    // Screens 0 and 9 and the small letter have no key. They are dropped without an error, and the
    // valid command after them still gets its binding.
    const std::vector<HotkeyCommand> commands = {HotkeyCommand::jumpScreen(0), HotkeyCommand::jumpScreen(9),
        HotkeyCommand::moveActiveWindow(9), HotkeyCommand::activateApp(u'a'), HotkeyCommand::findCursor()};
    const auto bindings = HotkeyBinding::bindings({}, {}, {}, commands);
    // An assertion, because front() must not be called on an empty vector.
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings.front().command, HotkeyCommand::findCursor());
}
