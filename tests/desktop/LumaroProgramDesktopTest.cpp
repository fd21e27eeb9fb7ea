/*
 * Drives the real program on an X desktop of two monitors by sending it key chords and watching
 * what changes there. A test that judges a jump first parks the pointer off both centres, so that
 * arriving at a centre proves the jump. Other outcomes are read from the top-level windows, the
 * program's log, or a window of the test that receives the keys the program leaves alone. Since
 * the X server and the program work on their own time, results are mostly polled for, not read
 * once.
 */
#include "support/DesktopTest.h"
#include "support/LumaroProcess.h"

#include <QByteArray>
#include <QRect>
#include <QTest>

#include <X11/keysym.h>

#include <map>
#include <vector>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// Longer than the server's auto-repeat delay, so a held key repeats.
constexpr auto holdDuration = 1500ms;
constexpr std::uint16_t controlSuper = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4;

// The test desktop's monitors: the primary at the origin, the second to its right, each jump aiming at
// the centre.
const RootPoint screen1Centre {960, 540};
// The second monitor is 1280x1024 and starts at x 1920, so its centre is 1920 + 640 = 2560 across
// and 512 down.
const RootPoint screen2Centre {2560, 512};
const RootPoint awayFromCentres {200, 300};

bool pointerReaches(RootPoint target)
{
    return waitUntil([&] { return pointerPosition() == target; });
}

// A plain window of the test that holds the input focus and records the keys it receives: the
// application the user works in, which gets every chord the program does not hold.
class FocusedWindow {
public:
    FocusedWindow(xcb_connection_t* connection, xcb_window_t root)
        : m_connection(connection)
        , m_window(xcb_generate_id(connection))
    {
        // Key presses must be selected, or the server would not report them to this connection.
        const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, root, 100, 100, 400, 300, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(connection, m_window);
        xcb_flush(connection);
    }
    ~FocusedWindow()
    {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    // The destructor destroys the window on the server, so a copy would destroy the same window
    // twice.
    FocusedWindow(const FocusedWindow&) = delete;
    FocusedWindow& operator=(const FocusedWindow&) = delete;

    // Waits until the window is on screen, then gives it the input focus.
    bool takeFocus()
    {
        // Mapping is asynchronous, and the server refuses the focus to a window that is not yet
        // viewable.
        if (!waitUntil([this] { return isViewable(m_connection, m_window); }))
            return false;
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        return waitUntil([this] { return inputFocus(m_connection) == m_window; });
    }

    // Takes queued events until one matches, and drops the others, so an earlier press cannot be
    // waited for afterwards. Modifiers beyond those asked for are allowed: Control and Super make
    // 0x44, and a state of 0x54, with Mod2 also on, still matches.
    bool waitForKeyPress(xcb_keycode_t keycode, std::uint16_t modifiers)
    {
        return waitUntil([&] {
            while (const auto event = xcbReply(xcb_poll_for_event(m_connection))) {
                // The top bit only marks an event sent by another client; without it 0x82 reads as
                // 2, a key press.
                if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
                    continue;
                const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(*event);
                if (press.detail == keycode && (press.state & modifiers) == modifiers)
                    return true;
            }
            return false;
        });
    }

private:
    // Borrowed from the fixture and not closed here, so it must outlive this window.
    xcb_connection_t* m_connection;
    xcb_window_t m_window;
};

}  // namespace

class LumaroProgramDesktopTest : public ProgramDesktopTest {
protected:
    void TearDown() override
    {
        ProgramDesktopTest::TearDown();
        // The key toggles a lock kept by the server, which outlives the program. It is pressed
        // again only if the test switched it on; otherwise this would turn it on for later tests.
        if (m_numLockOn)
            xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")});
    }

    // A failed assertion leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void movePointerAway()
    {
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(awayFromCentres.x),
            QString::number(awayFromCentres.y)}));
        ASSERT_TRUE(pointerReaches(awayFromCentres));
    }

    void switchNumLockOn()
    {
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")}));
        m_numLockOn = true;
    }

    // Locked modifiers count as well as held ones. A failed query gives 0, the same as no
    // modifier.
    std::uint16_t keyboardModifiers()
    {
        const auto pointer = xcbReply(
            xcb_query_pointer_reply(connection(), xcb_query_pointer(connection(), root()), nullptr));
        return pointer ? pointer->mask : 0;
    }

private:
    bool m_numLockOn = false;
};

TEST_F(LumaroProgramDesktopTest, TheScreenIDChordMovesThePointerToTheCentreOfItsScreen)
{
    ASSERT_NO_FATAL_FAILURE(movePointerAway());
    ASSERT_NO_FATAL_FAILURE(startProgram());

    press("ctrl+super+2");
    EXPECT_TRUE(pointerReaches(screen2Centre));
}

TEST_F(LumaroProgramDesktopTest, TheDirectionalChordMovesThePointerRightAndBack)
{
    ASSERT_NO_FATAL_FAILURE(movePointerAway());
    ASSERT_NO_FATAL_FAILURE(startProgram());

    press("ctrl+super+Right");
    EXPECT_TRUE(pointerReaches(screen2Centre));
    // Left starts from wherever the pointer is, so the arrival on the second monitor is awaited
    // first.
    press("ctrl+super+Left");
    EXPECT_TRUE(pointerReaches(screen1Centre));
}

TEST_F(LumaroProgramDesktopTest, TheOverlayChordShowsABadgeOnEachMonitor)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());

    press("ctrl+super+space");
    const std::map<QString, QRect> expected {
        {QStringLiteral("Lumaro Screen 1 Overlay"), QRect(0, 0, 1920, 1080)},
        {QStringLiteral("Lumaro Screen 2 Overlay"), QRect(1920, 0, 1280, 1024)},
    };
    const auto shown = [&] {
        std::map<QString, TopLevelWindow> windows;
        for (const TopLevelWindow& window : topLevelWindows())
            windows[window.title] = window;
        // Both badges must be right in the same snapshot; a missing title fails it, and other
        // windows are ignored.
        return std::ranges::all_of(expected, [&](const auto& badge) {
            const auto window = windows.find(badge.first);
            return window != windows.end() && window->second.viewable && window->second.overrideRedirect
                && window->second.geometry == badge.second;
        });
    };
    EXPECT_TRUE(waitUntil(shown)) << program.log().toStdString();
}

TEST_F(LumaroProgramDesktopTest, AChordTakenByAnotherClientIsReportedWhileTheRestRegister)
{
    // The test desktop has two screens, so the program's digit chords are 1 and 2.
    const xcb_keycode_t one = keycodeOf(XK_1);
    // A null result from the check means the grab succeeded. It has to come before the program
    // starts, because the server gives a key combination to the first client that grabs it.
    ASSERT_FALSE(xcbReply(xcb_request_check(connection(),
        xcb_grab_key_checked(
            connection(), 0, root(), controlSuper, one, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC))));
    ASSERT_NO_FATAL_FAILURE(movePointerAway());
    ASSERT_NO_FATAL_FAILURE(startProgram());

    EXPECT_EQ(
        program.countLogLines(QStringLiteral("Registration failed for jumpScreen1 with status -9878")), 1)
        << program.log().toStdString();
    // The shorter text fits any screen number, so a total of one shows that jumpScreen2 did
    // register.
    EXPECT_EQ(program.countLogLines(QStringLiteral("Registration failed for jumpScreen")), 1);
    press("ctrl+super+2");
    EXPECT_TRUE(pointerReaches(screen2Centre));
}

TEST_F(LumaroProgramDesktopTest, ChordsWorkWithNumLockOn)
{
    ASSERT_NO_FATAL_FAILURE(movePointerAway());
    ASSERT_NO_FATAL_FAILURE(startProgram());
    switchNumLockOn();
    // A chord sent before the lock is in effect would be an ordinary one and prove nothing. Grabs
    // match the exact modifier state, in which Num Lock counts.
    ASSERT_TRUE(waitUntil([&] { return (keyboardModifiers() & XCB_MOD_MASK_2) != 0; }))
        << "Num Lock did not switch on";

    press("ctrl+super+2");
    EXPECT_TRUE(pointerReaches(screen2Centre));
    press("ctrl+super+Left");
    EXPECT_TRUE(pointerReaches(screen1Centre));
}

TEST_F(LumaroProgramDesktopTest, AHeldChordActsOnce)
{
    const auto keyboard = xcbReply(
        xcb_get_keyboard_control_reply(connection(), xcb_get_keyboard_control(connection()), nullptr));
    // Without auto-repeat a held key gives a single press, and the test would pass without testing
    // anything.
    ASSERT_TRUE(keyboard && keyboard->global_auto_repeat == XCB_AUTO_REPEAT_MODE_ON);
    ASSERT_NO_FATAL_FAILURE(movePointerAway());
    ASSERT_NO_FATAL_FAILURE(startProgram());

    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+super+2")}));
    // Kept for later instead of asserted here: returning now would leave the keys held down on the
    // server.
    const bool jumped = pointerReaches(screen2Centre);
    // A second action while the chord is still held would bring the pointer back to the centre.
    xdotool({QStringLiteral("mousemove"), QString::number(awayFromCentres.x),
        QString::number(awayFromCentres.y)});
    QTest::qWait(static_cast<int>(holdDuration.count()));
    ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+super+2")}));
    ASSERT_TRUE(jumped);
    EXPECT_EQ(pointerPosition(), awayFromCentres);

    // The program handles presses in order: once this later chord is handled, every repeat has been too.
    press("ctrl+super+1");
    ASSERT_TRUE(program.waitForLogLines(QStringLiteral("Handling command jumpScreen1")));
    EXPECT_EQ(program.countLogLines(QStringLiteral("Handling command jumpScreen2")), 1)
        << program.log().toStdString();
}

TEST_F(LumaroProgramDesktopTest, AChangedChordTakesEffectOnRestartAndFreesTheOldOne)
{
    ASSERT_NO_FATAL_FAILURE(movePointerAway());
    ASSERT_NO_FATAL_FAILURE(startProgram());
    press("ctrl+super+2");
    ASSERT_TRUE(pointerReaches(screen2Centre));
    program.stop();

    // Only the screen ID chord changes, from Control to Shift; "command" is the Super key.
    ASSERT_TRUE(program.writeSetting(QStringLiteral("hotkeySettings"),
        R"({"screenIDModifiers":["shift","command"],"screenSwitchModifiers":["control","command"],)"
        R"("overlayModifiers":["control","command"]})"));
    FocusedWindow focused(connection(), root());
    ASSERT_TRUE(focused.takeFocus());
    ASSERT_NO_FATAL_FAILURE(movePointerAway());
    ASSERT_NO_FATAL_FAILURE(startProgram());

    press("shift+super+2");
    EXPECT_TRUE(pointerReaches(screen2Centre));
    press("ctrl+super+2");
    // The pointer is already on the second centre, so it cannot tell whether the old chord still
    // acts. The key reaching this window does, since a grabbed press goes to the grabbing client
    // instead.
    EXPECT_TRUE(focused.waitForKeyPress(keycodeOf(XK_2), controlSuper));
    // The one line belongs to Shift+Super+2; a second would mean the old chord was handled too.
    EXPECT_EQ(program.countLogLines(QStringLiteral("Handling command jumpScreen2")), 1)
        << program.log().toStdString();
}

TEST_F(LumaroProgramDesktopTest, AltWStaysWithTheFocusedApplication)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    FocusedWindow focused(connection(), root());
    ASSERT_TRUE(focused.takeFocus());

    press("alt+w");
    // Waiting for the key to arrive first ensures the press has been delivered before the log is
    // checked for the absence of a command.
    EXPECT_TRUE(focused.waitForKeyPress(keycodeOf(XK_w), XCB_MOD_MASK_1));
    EXPECT_EQ(program.countLogLines(QStringLiteral("Handling command maximizeActiveWindow")), 0)
        << program.log().toStdString();
}
