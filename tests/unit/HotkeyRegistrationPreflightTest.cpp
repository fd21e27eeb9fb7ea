/*
 * Splits a list of hotkey bindings into those that can be registered and those refused because an
 * earlier binding already holds the same chord. The first test goes the full way: settings and
 * commands become bindings, the preflight takes these, and its kept commands and failures are
 * compared with a table. The second hands bindings to the preflight directly, with fixed key codes
 * and masks. List order matters throughout, since it decides which of two equal chords wins.
 */
#include "Services/Shortcuts/HotkeyRegistrationPreflight.h"

#include "support/Hotkeys.h"

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing::modifiers;
using lumaro::testing::commandsOf;

namespace {

// Puts together the failure expected for a refused binding: it names the refused command first and
// carries the command that holds the chord. Swapping the arguments would describe the opposite
// outcome.
HotkeyRegistrationFailure duplicate(const HotkeyCommand& refused, const HotkeyCommand& holder)
{
    return {refused, -9878, hotkey_conflict::Pintrel {holder}};
}

}  // namespace

TEST(HotkeyRegistrationPreflightTest, FirstBindingOfAChordWinsAndLaterOnesAreRefused)
{
    const auto left = ScreenDirection::left;
    const auto right = ScreenDirection::right;
    const auto up = ScreenDirection::up;
    const auto down = ScreenDirection::down;

    // Fields with an empty initializer may be left out of a row and then mean default settings or
    // no failures. The name, commands and kept list are given in each row.
    struct Case {
        const char* name;
        HotkeySettings settings {};
        AppFinderSettings appFinder {};
        WindowControlSettings windows {};
        std::vector<HotkeyCommand> commands;
        std::vector<HotkeyCommand> kept;
        std::vector<HotkeyRegistrationFailure> failures {};
    };
    HotkeySettings switchLikeTiling;
    switchLikeTiling.screenSwitchModifiers = {option, control};  // the tiling chord in another order
    AppFinderSettings appFinderLikeScreenID;
    // The default screen ID chord is this same value, so the numbered window moves land on the
    // chords of the numbered screen jumps.
    appFinderLikeScreenID.modifiers = HotkeySettings::defaultModifiers;
    WindowControlSettings sameStateChords;
    sameStateChords.minimizeModifiers = sameStateChords.maximizeModifiers;

    // The four jumps must stay in front: the screen switch row expects exactly the first four
    // entries to survive. The tiles run right, left, up, down, and that row's failures follow this
    // order, not the left, right order of the jumps.
    const std::vector<HotkeyCommand> jumpsAndTiles = {HotkeyCommand::jumpLeft(), HotkeyCommand::jumpRight(),
        HotkeyCommand::jumpUp(), HotkeyCommand::jumpDown(), HotkeyCommand::tileActiveWindow(right),
        HotkeyCommand::tileActiveWindow(left), HotkeyCommand::tileActiveWindow(up),
        HotkeyCommand::tileActiveWindow(down)};

    // A command listed twice is not merged silently: the second findCursor is refused with
    // findCursor itself as the holder, while showOverlay between them is kept.
    const Case cases[] = {
        {.name = "default chords share nothing", .commands = jumpsAndTiles, .kept = jumpsAndTiles},
        {.name = "screen switch equals tiling", .settings = switchLikeTiling, .commands = jumpsAndTiles,
            .kept = {jumpsAndTiles.begin(), jumpsAndTiles.begin() + 4},
            .failures = {
                duplicate(HotkeyCommand::tileActiveWindow(right), HotkeyCommand::jumpRight()),
                duplicate(HotkeyCommand::tileActiveWindow(left), HotkeyCommand::jumpLeft()),
                duplicate(HotkeyCommand::tileActiveWindow(up), HotkeyCommand::jumpUp()),
                duplicate(HotkeyCommand::tileActiveWindow(down), HotkeyCommand::jumpDown()),
            }},
        {.name = "App Finder equals screen ID", .appFinder = appFinderLikeScreenID,
            .commands = {HotkeyCommand::jumpScreen(1), HotkeyCommand::jumpScreen(2),
                HotkeyCommand::moveActiveWindow(1), HotkeyCommand::moveActiveWindow(2)},
            .kept = {HotkeyCommand::jumpScreen(1), HotkeyCommand::jumpScreen(2)},
            .failures = {
                duplicate(HotkeyCommand::moveActiveWindow(1), HotkeyCommand::jumpScreen(1)),
                duplicate(HotkeyCommand::moveActiveWindow(2), HotkeyCommand::jumpScreen(2)),
            }},
        {.name = "maximize equals minimize", .windows = sameStateChords,
            .commands = {HotkeyCommand::maximizeActiveWindow(), HotkeyCommand::minimizeActiveWindow()},
            .kept = {HotkeyCommand::maximizeActiveWindow()},
            .failures = {duplicate(HotkeyCommand::minimizeActiveWindow(), HotkeyCommand::maximizeActiveWindow())}},
        {.name = "a command listed twice",
            .commands = {HotkeyCommand::findCursor(), HotkeyCommand::showOverlay(), HotkeyCommand::findCursor()},
            .kept = {HotkeyCommand::findCursor(), HotkeyCommand::showOverlay()},
            .failures = {duplicate(HotkeyCommand::findCursor(), HotkeyCommand::findCursor())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bindings = HotkeyBinding::bindings(c.settings, c.appFinder, c.windows, c.commands);
        const HotkeyRegistrationPreflight preflight(bindings);
        // Both comparisons are of ordered lists, so a binding kept or refused in the wrong
        // position fails too.
        EXPECT_EQ(commandsOf(preflight.bindings), c.kept);
        EXPECT_EQ(preflight.failures, c.failures);
    }
}

TEST(HotkeyRegistrationPreflightTest, SameKeyWithAnotherMaskIsAnotherChord)
{
    // All three bindings use key 13 and differ only in their mask, 0x800, 0x100 and 0x0. A
    // comparison by key alone would refuse the last two.
    const std::vector<HotkeyBinding> bindings = {
        {HotkeyCommand::maximizeActiveWindow(), 13, 0x800},
        {HotkeyCommand::minimizeActiveWindow(), 13, 0x100},
        {HotkeyCommand::activateApp(u'W'), 13, 0x0},
    };
    const HotkeyRegistrationPreflight preflight(bindings);
    EXPECT_EQ(preflight.bindings, bindings);
    EXPECT_TRUE(preflight.failures.empty());
}
