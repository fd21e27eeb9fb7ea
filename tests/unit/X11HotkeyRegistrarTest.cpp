/*
 * Checks how hotkey bindings, given as virtual key codes and modifier masks, become X key grabs,
 * and how presses find their way back to commands. registerBindings replaces the former batch as a
 * whole and reports which commands are registered and which failed, with the conflict where one is
 * known. The fake grabber plays the X server: it can refuse single chords or the whole connection,
 * and its presses reach the handler only for chords that are grabbed.
 */
#include "Services/Shortcuts/X11HotkeyRegistrar.h"

#include "fakes/FakeKeyGrabber.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

using namespace lumaro;
using lumaro::testing::FakeKeyGrabber;

namespace {

// The Control, Option and Command of a binding become Control, Mod1 and Mod4 in X.
constexpr std::uint16_t ctrl = XCB_MOD_MASK_CONTROL;
constexpr std::uint16_t alt = XCB_MOD_MASK_1;
constexpr std::uint16_t super = XCB_MOD_MASK_4;
constexpr std::uint32_t controlCommand = HotkeyBinding::controlMask | HotkeyBinding::commandMask;

// Throws for a key code that has no X key, so pass only codes that translate.
KeyChord chordOf(const HotkeyBinding& binding)
{
    return x11KeyChord(binding.keyCode, binding.modifierMask).value();
}

// Commands count screens from 1 and the digit table from 0; count must not exceed the length of
// that table.
std::vector<HotkeyBinding> screenJumps(int count)
{
    std::vector<HotkeyBinding> bindings;
    for (int n = 1; n <= count; ++n)
        bindings.push_back(
            {HotkeyCommand::jumpScreen(n), key_code::screenNumberDigits[n - 1], controlCommand});
    return bindings;
}

class X11HotkeyRegistrarTest : public ::testing::Test {
protected:
    HotkeyRegistering::CommandHandler recorder()
    {
        return [this](const HotkeyCommand& command) { fired.push_back(command); };
    }

    // Owned by the registrar and declared before it, because the registrar's initializer takes
    // this pointer.
    FakeKeyGrabber* grabber = new FakeKeyGrabber;
    X11HotkeyRegistrar registrar {std::unique_ptr<KeyGrabbing>(grabber)};
    std::vector<HotkeyCommand> fired;
};

}  // namespace

TEST(X11KeyChordTest, TranslatesKeysAndModifiersToX)
{
    struct Case {
        std::uint32_t keyCode;
        std::uint32_t mask;
        std::optional<KeyChord> chord;
    };
    // Key codes do not follow the order of the digits: 23 is the 5 but 22 is the 6, so adding an
    // offset would not do. 0x1b00 carries all four modifiers at once. A code without a
    // translation, here 48, yields no chord rather than a wrong one.
    const Case cases[] = {
        {0, controlCommand, KeyChord {XK_a, ctrl | super}},
        {46, HotkeyBinding::optionMask, KeyChord {XK_m, alt}},
        {13, HotkeyBinding::shiftMask, KeyChord {XK_w, XCB_MOD_MASK_SHIFT}},
        {18, 0, KeyChord {XK_1, 0}},
        {23, 0, KeyChord {XK_5, 0}},
        {22, 0, KeyChord {XK_6, 0}},
        {28, 0, KeyChord {XK_8, 0}},
        {36, 0, KeyChord {XK_Return, 0}},
        {49, 0, KeyChord {XK_space, 0}},
        {123, 0x1b00, KeyChord {XK_Left, ctrl | alt | XCB_MOD_MASK_SHIFT | super}},
        {124, 0, KeyChord {XK_Right, 0}},
        {125, 0, KeyChord {XK_Down, 0}},
        {126, 0, KeyChord {XK_Up, 0}},
        {48, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyCode);
        EXPECT_EQ(x11KeyChord(c.keyCode, c.mask), c.chord);
    }
}

TEST_F(X11HotkeyRegistrarTest, RefusedGrabsAreReportedAfterDuplicatesAndTheRestStillFire)
{
    // Indexes 0 to 7 are the jumps to screens 1 to 8, index 8 is a second command on the chord of
    // screen 1, and index 9 is the cursor search. The refusals at 2 and 9 therefore hit screen 3
    // and the cursor search.
    auto bindings = screenJumps(8);
    bindings.push_back({HotkeyCommand::moveActiveWindow(1), key_code::screenNumberDigits[0], controlCommand});
    bindings.push_back({HotkeyCommand::findCursor(), key_code::returnKey, controlCommand});
    grabber->refusals[chordOf(bindings[2])] = 10;  // BadAccess: another client holds it
    grabber->refusals[chordOf(bindings[9])] = 11;  // BadAlloc

    const auto report = registrar.registerBindings(bindings, recorder());

    const std::vector<HotkeyCommand> registered = {HotkeyCommand::jumpScreen(1), HotkeyCommand::jumpScreen(2),
        HotkeyCommand::jumpScreen(4), HotkeyCommand::jumpScreen(5), HotkeyCommand::jumpScreen(6),
        HotkeyCommand::jumpScreen(7), HotkeyCommand::jumpScreen(8)};
    // The duplicate comes first, although its binding stands behind that of screen 3. A grab
    // refused with 10 gets the same -9878 as a duplicate and differs only in the conflict it
    // names; 11 keeps its own code and names no conflict.
    const std::vector<HotkeyRegistrationFailure> failures = {
        {HotkeyCommand::moveActiveWindow(1), -9878, hotkey_conflict::Pintrel {HotkeyCommand::jumpScreen(1)}},
        {HotkeyCommand::jumpScreen(3), -9878, hotkey_conflict::AnotherAppOrMacOS {}},
        {HotkeyCommand::findCursor(), 11, std::nullopt},
    };
    EXPECT_EQ(report.registeredCommands, registered);
    EXPECT_EQ(report.failures, failures);
    EXPECT_EQ(grabber->grabbed.size(), registered.size());

    // Index 3 is screen 4. The refused chord of screen 3, pressed afterwards, neither fires nor
    // changes the timestamp, which stays at 4711.
    grabber->press(chordOf(bindings[3]), 4711);
    grabber->press(chordOf(bindings[2]));
    EXPECT_EQ(fired, std::vector {HotkeyCommand::jumpScreen(4)});
    EXPECT_EQ(registrar.lastPressTimestamp(), 4711u);
}

TEST_F(X11HotkeyRegistrarTest, ANewBatchReplacesTheOldChordsAndHandler)
{
    const auto first = screenJumps(3);
    std::vector<HotkeyCommand> firedToOldHandler;
    registrar.registerBindings(
        first, [&](const HotkeyCommand& command) { firedToOldHandler.push_back(command); });

    // Screen 1 changes its modifier, screen 2 keeps its chord and screen 3 is dropped, so one
    // batch covers a changed, a kept and a removed binding.
    const std::vector<HotkeyBinding> second = {
        {HotkeyCommand::jumpScreen(1), key_code::screenNumberDigits[0], HotkeyBinding::optionMask}, first[1]};
    const auto report = registrar.registerBindings(second, recorder());
    EXPECT_EQ(report.registeredCommands.size(), 2u);
    EXPECT_FALSE(grabber->isGrabbed(chordOf(first[0])));
    EXPECT_FALSE(grabber->isGrabbed(chordOf(first[2])));

    // The first two presses are on released chords and fire nothing. The kept chord of screen 2
    // has to reach the new handler too, not the one it was first registered with.
    grabber->press(chordOf(first[0]));
    grabber->press(chordOf(first[2]));
    grabber->press(chordOf(second[0]));
    grabber->press(chordOf(second[1]));
    EXPECT_TRUE(firedToOldHandler.empty());
    EXPECT_EQ(fired, (std::vector {HotkeyCommand::jumpScreen(1), HotkeyCommand::jumpScreen(2)}));
}

TEST_F(X11HotkeyRegistrarTest, UnregisterAllReleasesEveryGrabAndSilencesPresses)
{
    const auto bindings = screenJumps(2);
    registrar.registerBindings(bindings, recorder());
    registrar.unregisterAll();

    EXPECT_TRUE(grabber->grabbed.empty());
    grabber->press(chordOf(bindings[0]));
    EXPECT_TRUE(fired.empty());
}

TEST_F(X11HotkeyRegistrarTest, WithoutAnXConnectionNothingRegistersAndTheNextBatchTriesAgain)
{
    grabber->connectStatus = 1;  // the connection failed
    const auto bindings = screenJumps(2);

    // A failed connection is reported as one failure without a command, with the connect status as
    // its code, instead of one failure for each binding.
    const auto report = registrar.registerBindings(bindings, recorder());
    EXPECT_TRUE(report.registeredCommands.empty());
    EXPECT_EQ(report.failures, (std::vector<HotkeyRegistrationFailure> {{std::nullopt, 1, std::nullopt}}));
    EXPECT_TRUE(grabber->grabbed.empty());
    grabber->press(chordOf(bindings[0]));
    EXPECT_TRUE(fired.empty());

    grabber->connectStatus = 0;
    // The same registrar can be used again after the failure: it connects a second time and both
    // bindings register.
    EXPECT_EQ(registrar.registerBindings(bindings, recorder()).registeredCommands.size(), 2u);
    EXPECT_EQ(grabber->connectCalls, 2);
}
