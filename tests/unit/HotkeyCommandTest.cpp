/*
 * Checks the command value type that the shortcut code passes around: its texts, its equality and
 * hashing, and the ready-made command lists. A command is a case plus, for some cases, a payload
 * such as a screen number, a letter or a direction. Both parts go into the identifier and into
 * comparison, so commands can serve as keys in sets and lookups.
 */
#include "Models/HotkeyCommand.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace lumaro;

TEST(HotkeyCommandTest, DerivedTexts)
{
    // The texts are UTF-16 literals so that the arrows can be written directly; QString::fromUtf16
    // reads them up to the terminating zero.
    struct Case {
        HotkeyCommand command;
        const char16_t* identifier;
        const char16_t* title;
        const char16_t* symbol;
    };
    // Texts are made from whatever payload is given, without a check that a key exists:
    // activateApp(u'a') has a title although the small letter gets no binding. When cycling, left
    // and up share the title words "Previous Screen", and right and down share "Next Screen", so
    // the arrow and the identifier tell them apart. Maximize and minimize both show W, because
    // they differ in their modifiers and not in the key.
    const Case cases[] = {
        {HotkeyCommand::jumpScreen(10), u"jumpScreen10", u"Jump to Screen 10", u"10"},
        {HotkeyCommand::jumpLeft(), u"jumpLeft", u"Jump Left", u"←"},
        {HotkeyCommand::jumpRight(), u"jumpRight", u"Jump Right", u"→"},
        {HotkeyCommand::jumpUp(), u"jumpUp", u"Jump Up", u"↑"},
        {HotkeyCommand::jumpDown(), u"jumpDown", u"Jump Down", u"↓"},
        {HotkeyCommand::showOverlay(), u"showOverlay", u"Show Screen Overlay", u"Space"},
        {HotkeyCommand::findCursor(), u"findCursor", u"Find Cursor", u"Return"},
        {HotkeyCommand::activateApp(u'A'), u"activateAppA", u"Activate App A", u"A"},
        {HotkeyCommand::activateApp(u'a'), u"activateAppa", u"Activate App a", u"a"},
        {HotkeyCommand::moveActiveWindow(2), u"moveActiveWindow2", u"Move Active Window to Screen 2", u"2"},
        {HotkeyCommand::cycleActiveWindow(ScreenDirection::left), u"cycleActiveWindowleft",
            u"Previous Screen (←)", u"←"},
        {HotkeyCommand::cycleActiveWindow(ScreenDirection::right), u"cycleActiveWindowright",
            u"Next Screen (→)", u"→"},
        {HotkeyCommand::cycleActiveWindow(ScreenDirection::up), u"cycleActiveWindowup",
            u"Previous Screen (↑)", u"↑"},
        {HotkeyCommand::cycleActiveWindow(ScreenDirection::down), u"cycleActiveWindowdown",
            u"Next Screen (↓)", u"↓"},
        {HotkeyCommand::tileActiveWindow(ScreenDirection::left), u"tileActiveWindowleft",
            u"Tile Active Window Left Half", u"←"},
        {HotkeyCommand::tileActiveWindow(ScreenDirection::right), u"tileActiveWindowright",
            u"Tile Active Window Right Half", u"→"},
        {HotkeyCommand::tileActiveWindow(ScreenDirection::up), u"tileActiveWindowup",
            u"Tile Active Window Top Half", u"↑"},
        {HotkeyCommand::tileActiveWindow(ScreenDirection::down), u"tileActiveWindowdown",
            u"Tile Active Window Bottom Half", u"↓"},
        {HotkeyCommand::maximizeActiveWindow(), u"maximizeActiveWindow", u"Maximize Active Window", u"W"},
        {HotkeyCommand::minimizeActiveWindow(), u"minimizeActiveWindow", u"Minimize Active Window", u"W"},
    };
    for (const Case& expected : cases) {
        const QString identifier = QString::fromUtf16(expected.identifier);
        SCOPED_TRACE(identifier.toStdString());
        // The log identifier and the id have to stay the same text, so a change to one must be
        // made to the other.
        EXPECT_EQ(expected.command.logIdentifier(), identifier);
        EXPECT_EQ(expected.command.id(), identifier);
        EXPECT_EQ(expected.command.title(), QString::fromUtf16(expected.title));
        EXPECT_EQ(expected.command.triggerSymbol(), QString::fromUtf16(expected.symbol));
    }
}

TEST(HotkeyCommandTest, EqualityAndHashingFollowCaseAndPayload)
{
    // Equal commands must hash alike, or a hash set would store them twice. Different hashes for
    // different commands are not asserted, since collisions are allowed.
    const std::hash<HotkeyCommand> hash;
    EXPECT_EQ(HotkeyCommand::jumpScreen(2), HotkeyCommand::jumpScreen(2));
    EXPECT_EQ(hash(HotkeyCommand::jumpScreen(2)), hash(HotkeyCommand::jumpScreen(2)));
    EXPECT_EQ(hash(HotkeyCommand::tileActiveWindow(ScreenDirection::up)),
        hash(HotkeyCommand::tileActiveWindow(ScreenDirection::up)));

    EXPECT_NE(HotkeyCommand::activateApp(u'A'), HotkeyCommand::activateApp(u'a'));
    EXPECT_NE(HotkeyCommand::jumpScreen(2), HotkeyCommand::jumpScreen(3));
    // The same number under another case is another command, so comparing payloads alone would not
    // be enough.
    EXPECT_NE(HotkeyCommand::jumpScreen(2), HotkeyCommand::moveActiveWindow(2));
    EXPECT_NE(HotkeyCommand::cycleActiveWindow(ScreenDirection::left),
        HotkeyCommand::tileActiveWindow(ScreenDirection::left));
    EXPECT_NE(HotkeyCommand::cycleActiveWindow(ScreenDirection::left),
        HotkeyCommand::cycleActiveWindow(ScreenDirection::right));
    EXPECT_NE(HotkeyCommand::maximizeActiveWindow(), HotkeyCommand::minimizeActiveWindow());

    // The two iterators come from separate calls, which works because appFinderCommands() returns
    // a reference to one lasting list and not a new copy.
    std::unordered_set<HotkeyCommand> set(
        HotkeyCommand::appFinderCommands().begin(), HotkeyCommand::appFinderCommands().end());
    // Already among the 26 letters, so the set does not grow. The small q below is new and brings
    // the size to 27.
    set.insert(HotkeyCommand::activateApp(u'Q'));
    set.insert(HotkeyCommand::activateApp(u'q'));
    EXPECT_EQ(set.size(), 27u);
}

TEST(HotkeyCommandTest, AppFinderCommandsActivateEachLetterInOrder)
{
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const auto& commands = HotkeyCommand::appFinderCommands();
    // Has to stop the test on a wrong size, because the loop uses the same index for the alphabet
    // and would run past its end.
    ASSERT_EQ(commands.size(), 26u);
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i], HotkeyCommand::activateApp(alphabet[qsizetype(i)]));
}

TEST(HotkeyCommandTest, WindowMoveCommandsKeepOrderAndDuplicates)
{
    // The list is turned into commands one by one: screens 3, 1, 3 give three commands in that
    // order. Sorting or removing duplicates is left to the caller.
    EXPECT_EQ(HotkeyCommand::windowMoveCommands({3, 1, 3}),
        (std::vector {HotkeyCommand::moveActiveWindow(3), HotkeyCommand::moveActiveWindow(1),
            HotkeyCommand::moveActiveWindow(3)}));
    EXPECT_TRUE(HotkeyCommand::windowMoveCommands({}).empty());
}
