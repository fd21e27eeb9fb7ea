/*
 * Checks X11HotkeyRegistrar against a running X server, with real key presses and real competing
 * grabs. xdotool presses the chords, the handler from recorder() appends each command to fired,
 * and the tests wait for entries there because presses arrive asynchronously. The test's own
 * connection plays the other program: X refuses it a chord the registrar holds, which shows
 * whether a grab exists without pressing anything. Changes to Num Lock or the keymap are noted in
 * the fixture, so TearDown can undo them.
 */
#include "support/DesktopTest.h"

#include "Services/Shortcuts/X11HotkeyRegistrar.h"

#include <QProcess>

#include <X11/keysym.h>

#include <vector>

using namespace lumaro;

namespace {

// These are the modifiers that grabAsAnotherClient spells as Control and Mod4; if the two
// differed, its probes would ask about another chord.
constexpr std::uint32_t controlCommand = HotkeyBinding::controlMask | HotkeyBinding::commandMask;
// Longer than the server's auto-repeat delay, so a held key repeats.
constexpr int holdMilliseconds = 1500;

HotkeyBinding screenJump(int n)
{
    // n counts from 1: screenJump(3) takes screenNumberDigits[2].
    return {HotkeyCommand::jumpScreen(n), key_code::screenNumberDigits[n - 1], controlCommand};
}

}  // namespace

class X11HotkeyRegistrarDesktopTest : public DesktopTest {
protected:
    void TearDown() override
    {
        // The key toggles, so it is pressed again only if the test had pressed it. This also runs
        // after a failed assertion, which keeps the state from leaking into the next test.
        if (m_numLockOn)
            xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")});
        if (!m_keymapRestore.isEmpty())
            QProcess::execute(QStringLiteral("xmodmap"), m_keymapRestore);
    }

    HotkeyRegistering::CommandHandler recorder()
    {
        // The handler captures the fixture, so a registrar must not outlive it; each test keeps
        // its registrar as a local.
        return [this](const HotkeyCommand& command) { fired.push_back(command); };
    }

    // Grabs ctrl+super+key on the test's own connection, as another program would; the connection
    // closes with the test.
    xcb_generic_error_t* grabAsAnotherClient(xcb_keycode_t keycode)
    {
        // Null means the grab succeeded and stays in force; otherwise the caller owns the returned
        // error.
        return xcb_request_check(connection(),
            xcb_grab_key_checked(connection(), 0, root(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4, keycode,
                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }

    bool isTakenForAnotherClient(xcb_keycode_t keycode)
    {
        const auto error = xcbReply(grabAsAnotherClient(keycode));
        if (!error) {
            xcb_ungrab_key(connection(), keycode, root(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4);
            // A round trip: the server has released the chord before the registrar asks for it.
            awaitServer(connection());
        }
        // Only an access error means that another client holds the chord; any other error counts
        // as not taken.
        return error && error->error_code == XCB_ACCESS;
    }

    // Swaps the symbols of two keys; the test's end swaps them back.
    void swapKeys(
        xcb_keycode_t first, const char* firstSymbols, xcb_keycode_t second, const char* secondSymbols)
    {
        const auto assign = [](xcb_keycode_t keycode, const char* symbols) {
            return QStringLiteral("keycode %1 = %2").arg(keycode).arg(QLatin1String(symbols));
        };
        ASSERT_EQ(QProcess::execute(QStringLiteral("xmodmap"),
                      {QStringLiteral("-e"), assign(first, secondSymbols), QStringLiteral("-e"),
                          assign(second, firstSymbols)}),
            0);
        // Each keycode gets its own first symbols back, the reverse of the assignment above.
        m_keymapRestore = {QStringLiteral("-e"), assign(first, firstSymbols), QStringLiteral("-e"),
            assign(second, secondSymbols)};
    }

    void switchNumLockOn()
    {
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")}));
        // Set only after the press succeeded, or TearDown would switch Num Lock on instead of off.
        m_numLockOn = true;
    }

    std::vector<HotkeyCommand> fired;

private:
    bool m_numLockOn = false;
    QStringList m_keymapRestore;
};

TEST_F(X11HotkeyRegistrarDesktopTest, APressedChordDeliversItsCommandWithItsTime)
{
    X11HotkeyRegistrar registrar;
    const auto report = registrar.registerBindings({screenJump(1), screenJump(2)}, recorder());
    ASSERT_TRUE(report.failures.empty());

    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+super+2")}));
    EXPECT_TRUE(waitUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired, std::vector {HotkeyCommand::jumpScreen(2)});
    // Zero is X's CurrentTime, so a non-zero value shows that a time was recorded for the press.
    EXPECT_NE(registrar.lastPressTimestamp(), 0u);
}

TEST_F(X11HotkeyRegistrarDesktopTest, ChordsHeldByOtherClientsAreReportedTakenWhileTheRestRegister)
{
    // This grab has to come before registerBindings, so that the registrar is the one refused.
    const auto error = xcbReply(grabAsAnotherClient(keycodeOf(XK_3)));
    ASSERT_FALSE(error);

    X11HotkeyRegistrar registrar;
    // The window manager's own bindings take Ctrl+Alt+arrows.
    const HotkeyBinding windowManagerChord {HotkeyCommand::jumpLeft(), key_code::leftArrow,
        HotkeyBinding::controlMask | HotkeyBinding::optionMask};
    const auto report
        = registrar.registerBindings({screenJump(3), screenJump(4), windowManagerChord}, recorder());

    EXPECT_EQ(report.registeredCommands, std::vector {HotkeyCommand::jumpScreen(4)});
    // The lists are compared in order: screen 3 precedes the left jump, as in the bindings passed
    // in.
    const std::vector<HotkeyRegistrationFailure> failures = {
        {HotkeyCommand::jumpScreen(3), -9878, hotkey_conflict::AnotherAppOrMacOS {}},
        {HotkeyCommand::jumpLeft(), -9878, hotkey_conflict::AnotherAppOrMacOS {}},
    };
    EXPECT_EQ(report.failures, failures);

    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+super+4")}));
    EXPECT_TRUE(waitUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired, std::vector {HotkeyCommand::jumpScreen(4)});
}

TEST_F(X11HotkeyRegistrarDesktopTest, NumLockDoesNotStopAChord)
{
    X11HotkeyRegistrar registrar;
    ASSERT_TRUE(registrar.registerBindings({screenJump(5)}, recorder()).failures.empty());
    // X matches a grab's modifiers exactly, and Num Lock counts as one. Switching it on after
    // registration shows that the existing grabs already cover that state.
    switchNumLockOn();

    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+super+5")}));
    EXPECT_TRUE(waitUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired, std::vector {HotkeyCommand::jumpScreen(5)});
}

TEST_F(X11HotkeyRegistrarDesktopTest, AHeldChordFiresOnce)
{
    X11HotkeyRegistrar registrar;
    ASSERT_TRUE(registrar.registerBindings({screenJump(6), screenJump(1)}, recorder()).failures.empty());

    // One xdotool call presses, sleeps 1.5 seconds and releases; dividing by 1000.0 keeps the
    // fraction.
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+super+6"), QStringLiteral("sleep"),
        QString::number(holdMilliseconds / 1000.0), QStringLiteral("keyup"),
        QStringLiteral("ctrl+super+6")}));
    // The server delivers the presses in order: once this later chord is here, every repeat is too.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+super+1")}));
    ASSERT_TRUE(waitUntil([&] { return !fired.empty() && fired.back() == HotkeyCommand::jumpScreen(1); }));
    EXPECT_EQ(fired, (std::vector {HotkeyCommand::jumpScreen(6), HotkeyCommand::jumpScreen(1)}));
}

TEST_F(X11HotkeyRegistrarDesktopTest, AKeymapChangeMovesTheGrabToTheSymbolsNewKey)
{
    X11HotkeyRegistrar registrar;
    ASSERT_TRUE(registrar.registerBindings({screenJump(8)}, recorder()).failures.empty());
    // Both keycodes are read before the swap and go on naming the same physical keys: afterwards
    // the key in nine types 8.
    const xcb_keycode_t eight = keycodeOf(XK_8);
    const xcb_keycode_t nine = keycodeOf(XK_9);
    ASSERT_TRUE(isTakenForAnotherClient(eight));

    swapKeys(eight, "8 asterisk", nine, "9 parenleft");
    // The registrar learns of the new keymap asynchronously, so the test waits for the new key to
    // be taken before it checks that the old one is free.
    ASSERT_TRUE(waitUntil([&] { return isTakenForAnotherClient(nine); }));
    EXPECT_FALSE(isTakenForAnotherClient(eight));

    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+super+8")}));
    EXPECT_TRUE(waitUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired, std::vector {HotkeyCommand::jumpScreen(8)});
}

TEST_F(X11HotkeyRegistrarDesktopTest, UnregisterAllLetsAnotherClientGrabTheChord)
{
    X11HotkeyRegistrar registrar;
    ASSERT_TRUE(registrar.registerBindings({screenJump(7)}, recorder()).failures.empty());
    {
        const auto error = xcbReply(grabAsAnotherClient(keycodeOf(XK_7)));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->error_code, XCB_ACCESS);
    }

    registrar.unregisterAll();
    // There is no wait here: the server must have released the chord by the time unregisterAll
    // returns.
    EXPECT_FALSE(xcbReply(grabAsAnotherClient(keycodeOf(XK_7))));
}
