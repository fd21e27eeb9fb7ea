#include "support/AccessibilitySwitchedOff.h"
#include "support/BusStopped.h"
#include "support/DesktopTest.h"
#include "support/LumaroProcess.h"
#include "support/ProcessStopped.h"
#include "support/TestApp.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>

#include <algorithm>
#include <memory>
#include <vector>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

const RootRect appOnMonitor1 {200, 150, 400, 300};
const QString statusCardTitle = QStringLiteral("Lumaro Window Control");
const QString permissionPromptTitle = QStringLiteral("Lumaro Accessibility Permission Required");
const QString ringTitle = QStringLiteral("Lumaro Find Cursor");
const QString resultLogLine = QStringLiteral("Window control result: ");
const QString switchedOffLogLine = QStringLiteral("The accessibility launcher tells: switch off");

// While it lives, the test desktop's openbox maps new windows without focusing them, so a window gets the
// keyboard only when it is activated as the user's request; the default configuration comes back after.
class StrictFocusWindowManager {
public:
    StrictFocusWindowManager()
    {
        QFile defaults(QStringLiteral("/etc/xdg/openbox/rc.xml"));
        QDir().mkpath(QFileInfo(m_path).path());
        QFile strict(m_path);
        if (!defaults.open(QIODevice::ReadOnly) || !strict.open(QIODevice::WriteOnly))
            return;
        QByteArray config = defaults.readAll();
        config.replace("<focusNew>yes</focusNew>", "<focusNew>no</focusNew>");
        m_applied = config.contains("<focusNew>no</focusNew>") && strict.write(config) == config.size();
        strict.close();
        m_applied = m_applied && reconfigure();
    }
    ~StrictFocusWindowManager()
    {
        QFile::remove(m_path);
        reconfigure();
    }
    StrictFocusWindowManager(const StrictFocusWindowManager&) = delete;
    StrictFocusWindowManager& operator=(const StrictFocusWindowManager&) = delete;

    bool applied() const { return m_applied; }

private:
    // The window manager announces its theme again once it has read its configuration anew.
    static bool reconfigure()
    {
        const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
            xcb_connect(nullptr, nullptr), &xcb_disconnect);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
        const xcb_atom_t theme = X11Atoms(connection.get()).atom("_OB_THEME");
        const uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection.get(), root, XCB_CW_EVENT_MASK, &propertyChanges);
        xcbReply(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
        if (!runTool(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")}))
            return false;
        return waitUntil([&] {
            while (const auto event = xcbReply(xcb_poll_for_event(connection.get())))
                if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
                    && reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->atom == theme)
                    return true;
            return false;
        });
    }

    const QString m_path = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/openbox/rc.xml");
    bool m_applied = false;
};

}  // namespace

// The window commands as the user gives them: chords pressed on the test desktop reach the real program,
// which acts on another process's window.
class LumaroWindowCommandDesktopTest : public ProgramDesktopTest {
protected:
    // Starts the test application on the first monitor and waits until its window is the active one.
    void startApp()
    {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == app.window(); }))
            << "the test application did not become active";
    }

    // Qt's bridge in the program has put it on the registry, and the program has registered for focus
    // announcements, which every application's bridge answers with calls to the registry: a bus stopped
    // before either would hold them up.
    void waitUntilOnAccessibilityBus()
    {
        ASSERT_TRUE(waitUntil([&] { return isRegisteredOnAccessibilityBus(program.processId()); }));
        ASSERT_TRUE(program.waitForLogLines(QStringLiteral("Following the focus announcements")))
            << program.log().toStdString();
    }

    bool hasState(xcb_window_t window, const char* state) const
    {
        const auto states = values(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
        return std::ranges::find(states, atom(state)) != states.end();
    }

    // The program's mapped window with this title, override-redirect ones (root children) or managed ones.
    std::optional<xcb_window_t> shownWindowTitled(const QString& title) const
    {
        std::vector<xcb_window_t> candidates = values(root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
        for (const TopLevelWindow& window : topLevelWindows())
            candidates.push_back(window.id);
        const auto found = std::ranges::find_if(
            candidates, [&](xcb_window_t window) { return isViewable(window) && titleOf(window) == title; });
        return found == candidates.end() ? std::nullopt : std::optional(*found);
    }

    bool isOverrideRedirect(xcb_window_t window) const
    {
        const auto attributes = xcbReply(xcb_get_window_attributes_reply(
            connection(), xcb_get_window_attributes(connection(), window), nullptr));
        return attributes && attributes->override_redirect;
    }

    TestApp app {QStringLiteral("Window commands"), appOnMonitor1};
};

TEST_F(LumaroWindowCommandDesktopTest, MovesTheActiveWindowToScreen2ThenMaximizesAndMinimizesIt)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(startApp());
    const QRect start = rootOuterFrame(app.window());

    press("ctrl+alt+super+2");
    // The status card comes with the command's result, after the move and the focus return. It goes again
    // by itself, so it is read while it shows.
    bool cardOverrideRedirect = false;
    QRect cardGeometry;
    ASSERT_TRUE(waitUntil([&] {
        const auto card = shownWindowTitled(statusCardTitle);
        if (!card)
            return false;
        cardOverrideRedirect = isOverrideRedirect(*card);
        cardGeometry = rootGeometry(*card);
        return true;
    })) << program.log().toStdString();
    EXPECT_TRUE(cardOverrideRedirect);
    EXPECT_EQ(cardGeometry, monitor2);
    const QRect moved = rootOuterFrame(app.window());
    EXPECT_EQ(moved.size(), start.size());
    EXPECT_NEAR(moved.center().x(), monitor2.center().x(), 1);
    EXPECT_NEAR(moved.center().y(), monitor2.center().y(), 1);
    EXPECT_TRUE(app.pointerReachesFocused("line-edit")) << app.ask("focus?").constData();

    press("alt+super+w");
    ASSERT_TRUE(program.waitForLogLines(resultLogLine, 2)) << program.log().toStdString();
    // openbox sets the maximized state before it has framed the window to fill the monitor.
    EXPECT_TRUE(waitUntil([&] { return rootOuterFrame(app.window()) == monitor2; }))
        << "the window was not maximized on the second monitor";

    press("super+w");
    ASSERT_TRUE(program.waitForLogLines(resultLogLine, 3)) << program.log().toStdString();
    EXPECT_TRUE(waitUntil([&] { return hasState(app.window(), "_NET_WM_STATE_HIDDEN"); }));
}

TEST_F(LumaroWindowCommandDesktopTest, WithoutThePermissionAWindowCommandOnlyShowsThePrompt)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(startApp());
    const QRect start = rootOuterFrame(app.window());
    const AccessibilitySwitchedOff switchedOff;
    ASSERT_TRUE(switchedOff.switched());
    ASSERT_TRUE(program.waitForLogLines(switchedOffLogLine)) << program.log().toStdString();

    press("ctrl+alt+super+2");
    std::optional<xcb_window_t> prompt;
    ASSERT_TRUE(waitUntil([&] { return (prompt = shownWindowTitled(permissionPromptTitle)).has_value(); }))
        << program.log().toStdString();
    // The gate decides before the command starts, so by now the window would have been sent off.
    EXPECT_EQ(program.countLogLines(QStringLiteral("Handling command moveActiveWindow2")), 1);
    EXPECT_EQ(rootOuterFrame(app.window()), start);
    EXPECT_FALSE(shownWindowTitled(statusCardTitle));
    EXPECT_EQ(program.countLogLines(resultLogLine), 0) << program.log().toStdString();

    ASSERT_TRUE(waitUntil([&] { return activeWindow() == *prompt; }));
    press("Escape");
    EXPECT_TRUE(waitUntil([&] { return !shownWindowTitled(permissionPromptTitle); }))
        << "Escape did not close the prompt";
    EXPECT_EQ(rootOuterFrame(app.window()), start);
}

TEST_F(LumaroWindowCommandDesktopTest, ThePromptTakesTheKeyboardUnderAWindowManagerThatPreventsFocusStealing)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(startApp());
    const AccessibilitySwitchedOff switchedOff;
    ASSERT_TRUE(switchedOff.switched());
    ASSERT_TRUE(program.waitForLogLines(switchedOffLogLine)) << program.log().toStdString();
    const StrictFocusWindowManager strict;
    ASSERT_TRUE(strict.applied());
    // A click the window manager sees just before the chord: the clicked window keeps the keyboard unless
    // the prompt comes as the user's own request.
    const QRect client = rootGeometry(app.window());
    ASSERT_TRUE(runTool(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(client.center().x()),
            QString::number(client.center().y()), QStringLiteral("click"), QStringLiteral("1")}));

    press("ctrl+alt+super+2");
    std::optional<xcb_window_t> prompt;
    ASSERT_TRUE(waitUntil([&] { return (prompt = shownWindowTitled(permissionPromptTitle)).has_value(); }))
        << program.log().toStdString();
    ASSERT_TRUE(waitUntil([&] { return activeWindow() == *prompt; }))
        << "the prompt did not become the active window";
    press("Escape");
    EXPECT_TRUE(waitUntil([&] { return !shownWindowTitled(permissionPromptTitle); }))
        << "Escape did not reach the prompt";
}

TEST_F(LumaroWindowCommandDesktopTest, WhileTheAccessibilityBusHangsJumpsMoveAndTermEnds)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Qt's own bridge sets itself up on the bus once, on the event loop, with calls that wait for their
    // answers; a chord handled after it registered shows that it is done.
    ASSERT_NO_FATAL_FAILURE(waitUntilOnAccessibilityBus());
    const RootPoint screen1Centre {960, 540};
    const RootPoint screen2Centre {2560, 512};
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("100")}));
    press("ctrl+super+1");
    ASSERT_TRUE(waitUntil([&] { return pointerPosition() == screen1Centre; }));
    // The jump's ring comes and goes with calls of Qt's bridge on the bus; the bus stops once they are done.
    ASSERT_TRUE(waitUntil([&] { return !shownWindowTitled(ringTitle).has_value(); }));
    const BusStopped hung(BusStopped::Bus::accessibility);
    ASSERT_TRUE(hung.stopped());

    press("ctrl+super+2");
    EXPECT_TRUE(waitUntil([&] { return pointerPosition() == screen2Centre; })) << program.log().toStdString();

    EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
}

// A hung bus is a passing fault, not a missing permission: the window still moves, and the result comes
// with its card once the focus return has given up on the bus.
TEST_F(LumaroWindowCommandDesktopTest, WhileTheAccessibilityBusHangsAWindowCommandEndsWithItsResultAndCard)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_NO_FATAL_FAILURE(waitUntilOnAccessibilityBus());
    // The first focus return leaves a connection to the bus open, which the next one then uses.
    press("ctrl+alt+super+2");
    ASSERT_TRUE(program.waitForLogLines(resultLogLine, 1)) << program.log().toStdString();
    ASSERT_TRUE(app.pointerReachesFocused("line-edit")) << app.ask("focus?").constData();
    {
        const BusStopped hung(BusStopped::Bus::accessibility);
        ASSERT_TRUE(hung.stopped());

        press("ctrl+alt+super+1");
        ASSERT_TRUE(program.waitForLogLines(resultLogLine, 2)) << program.log().toStdString();
        EXPECT_EQ(
            program.countLogLines(resultLogLine + QStringLiteral("Moved lumaro-test-app to Screen 1")), 1)
            << program.log().toStdString();
        EXPECT_TRUE(waitUntil([&] {
            const auto card = shownWindowTitled(statusCardTitle);
            return card && rootGeometry(*card) == monitor1;
        }));
        EXPECT_TRUE(monitor1.contains(rootOuterFrame(app.window())));
        EXPECT_FALSE(shownWindowTitled(permissionPromptTitle));
    }

    press("ctrl+alt+super+2");
    ASSERT_TRUE(program.waitForLogLines(resultLogLine, 3)) << program.log().toStdString();
    EXPECT_TRUE(app.pointerReachesFocused("line-edit")) << app.ask("focus?").constData();
}

// The accessibility switch is on, but the launcher that tells so has stopped answering: that is no missing
// permission, so the command runs, with its result and card, and no prompt asks to turn on what is on.
TEST_F(LumaroWindowCommandDesktopTest, WhileTheAccessibilityLauncherHangsAWindowCommandRunsWithoutThePrompt)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_NO_FATAL_FAILURE(waitUntilOnAccessibilityBus());
    ASSERT_TRUE(program.waitForLogLines(QStringLiteral("The accessibility launcher tells: switch on")))
        << program.log().toStdString();
    const QDBusReply<uint> launcher
        = QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.a11y.Bus"));
    ASSERT_TRUE(launcher.isValid());
    const ProcessStopped hung(pid_t(launcher.value()));
    ASSERT_TRUE(hung.stopped());

    press("ctrl+alt+super+2");
    ASSERT_TRUE(program.waitForLogLines(resultLogLine)) << program.log().toStdString();
    EXPECT_EQ(program.countLogLines(resultLogLine + QStringLiteral("Moved lumaro-test-app to Screen 2")), 1)
        << program.log().toStdString();
    EXPECT_TRUE(waitUntil([&] {
        const auto card = shownWindowTitled(statusCardTitle);
        return card && rootGeometry(*card) == monitor2;
    }));
    EXPECT_TRUE(monitor2.contains(rootOuterFrame(app.window())));
    EXPECT_FALSE(shownWindowTitled(permissionPromptTitle));
}
