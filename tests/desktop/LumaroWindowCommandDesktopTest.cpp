#include "AccessibilityBusStopped.h"
#include "AccessibilitySwitchedOff.h"
#include "DesktopTest.h"
#include "LumaroProcess.h"
#include "TestApp.h"

#include <QByteArray>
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

// The test desktop's second monitor; no panel takes any of it, so its visible frame is all of it.
const QRect monitor2(1920, 0, 1280, 1024);
const RootRect appOnMonitor1 {200, 150, 400, 300};
const QString statusCardTitle = QStringLiteral("Lumaro Window Control");
const QString permissionPromptTitle = QStringLiteral("Lumaro Accessibility Permission Required");
const QString ringTitle = QStringLiteral("Lumaro Find Cursor");
const QString resultLogLine = QStringLiteral("Window control result: ");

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
class LumaroWindowCommandDesktopTest : public DesktopTest {
protected:
    void TearDown() override { program.stop(); }

    void startProgram()
    {
        const auto failure = program.start();
        ASSERT_FALSE(failure) << failure->toStdString();
    }

    // Starts the test application on the first monitor and waits until its window is the active one.
    void startApp()
    {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == app.window(); }))
            << "the test application did not become active";
    }

    static void press(const char* chord)
    {
        ASSERT_TRUE(runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(chord)}));
    }

    xcb_window_t activeWindow() const
    {
        const auto windows = values(root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        return windows.empty() ? xcb_window_t(XCB_WINDOW_NONE) : windows.front();
    }

    // The window's client area plus the window manager's frame, in root pixels.
    QRect outerFrame(xcb_window_t window) const
    {
        const QRect client = rootGeometry(window);
        const auto extents = values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        if (client.isNull() || extents.size() != 4)
            return {};
        return client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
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
        const auto tree
            = xcbReply(xcb_query_tree_reply(connection(), xcb_query_tree(connection(), root()), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            candidates.insert(
                candidates.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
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

    // The window's own rectangle in root pixels.
    QRect rootGeometry(xcb_window_t window) const
    {
        const auto geometry
            = xcbReply(xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr));
        const auto origin = xcbReply(xcb_translate_coordinates_reply(
            connection(), xcb_translate_coordinates(connection(), window, root(), 0, 0), nullptr));
        if (!geometry || !origin)
            return {};
        return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
    }

    LumaroProcess program;
    TestApp app {QStringLiteral("Window commands"), appOnMonitor1};

private:
    bool isViewable(xcb_window_t window) const
    {
        const auto attributes = xcbReply(xcb_get_window_attributes_reply(
            connection(), xcb_get_window_attributes(connection(), window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
};

TEST_F(LumaroWindowCommandDesktopTest, MovesTheActiveWindowToScreen2ThenMaximizesAndMinimizesIt)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(startApp());
    const QRect start = outerFrame(app.window());

    press("ctrl+alt+super+2");
    // The status card comes with the command's result, after the move and the focus return.
    ASSERT_TRUE(waitUntil([&] { return shownWindowTitled(statusCardTitle).has_value(); }))
        << program.log().toStdString();
    const xcb_window_t card = *shownWindowTitled(statusCardTitle);
    EXPECT_TRUE(isOverrideRedirect(card));
    EXPECT_EQ(rootGeometry(card), monitor2);
    const QRect moved = outerFrame(app.window());
    EXPECT_EQ(moved.size(), start.size());
    EXPECT_NEAR(moved.center().x(), monitor2.center().x(), 1);
    EXPECT_NEAR(moved.center().y(), monitor2.center().y(), 1);
    EXPECT_TRUE(app.pointerReachesFocused("line-edit")) << app.ask("focus?").constData();

    press("alt+super+w");
    ASSERT_TRUE(program.waitForLogLines(resultLogLine, 2)) << program.log().toStdString();
    EXPECT_EQ(outerFrame(app.window()), monitor2);

    press("super+w");
    ASSERT_TRUE(program.waitForLogLines(resultLogLine, 3)) << program.log().toStdString();
    EXPECT_TRUE(waitUntil([&] { return hasState(app.window(), "_NET_WM_STATE_HIDDEN"); }));
}

TEST_F(LumaroWindowCommandDesktopTest, WithoutThePermissionAWindowCommandOnlyShowsThePrompt)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(startApp());
    const QRect start = outerFrame(app.window());
    const AccessibilitySwitchedOff switchedOff;
    ASSERT_TRUE(switchedOff.switched());

    press("ctrl+alt+super+2");
    ASSERT_TRUE(waitUntil([&] { return shownWindowTitled(permissionPromptTitle).has_value(); }))
        << program.log().toStdString();
    // The gate decides before the command starts, so by now the window would have been sent off.
    EXPECT_EQ(program.countLogLines(QStringLiteral("Handling command moveActiveWindow2")), 1);
    EXPECT_EQ(outerFrame(app.window()), start);
    EXPECT_FALSE(shownWindowTitled(statusCardTitle));
    EXPECT_EQ(program.countLogLines(resultLogLine), 0) << program.log().toStdString();

    const xcb_window_t prompt = *shownWindowTitled(permissionPromptTitle);
    ASSERT_TRUE(waitUntil([&] { return activeWindow() == prompt; }));
    press("Escape");
    EXPECT_TRUE(waitUntil([&] { return !shownWindowTitled(permissionPromptTitle); }))
        << "Escape did not close the prompt";
    EXPECT_EQ(outerFrame(app.window()), start);
}

TEST_F(LumaroWindowCommandDesktopTest, ThePromptTakesTheKeyboardUnderAWindowManagerThatPreventsFocusStealing)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(startApp());
    const AccessibilitySwitchedOff switchedOff;
    ASSERT_TRUE(switchedOff.switched());
    const StrictFocusWindowManager strict;
    ASSERT_TRUE(strict.applied());
    // A click the window manager sees just before the chord: the clicked window keeps the keyboard unless
    // the prompt comes as the user's own request.
    const QRect client = rootGeometry(app.window());
    ASSERT_TRUE(runTool(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(client.center().x()),
            QString::number(client.center().y()), QStringLiteral("click"), QStringLiteral("1")}));

    press("ctrl+alt+super+2");
    ASSERT_TRUE(waitUntil([&] { return shownWindowTitled(permissionPromptTitle).has_value(); }))
        << program.log().toStdString();
    const xcb_window_t prompt = *shownWindowTitled(permissionPromptTitle);
    ASSERT_TRUE(waitUntil([&] { return activeWindow() == prompt; }))
        << "the prompt did not become the active window";
    press("Escape");
    EXPECT_TRUE(waitUntil([&] { return !shownWindowTitled(permissionPromptTitle); }))
        << "Escape did not reach the prompt";
}

TEST_F(
    LumaroWindowCommandDesktopTest, WhileTheAccessibilityBusHangsAWindowCommandIsRefusedJumpsMoveAndTermEnds)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Qt's own bridge sets itself up on the bus once, on the event loop, with calls that wait for their
    // answers; a chord handled after it registered shows that it is done.
    ASSERT_TRUE(waitUntil([&] { return isRegisteredOnAccessibilityBus(program.processId()); }));
    const RootPoint screen1Centre {960, 540};
    const RootPoint screen2Centre {2560, 512};
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("100")}));
    press("ctrl+super+1");
    ASSERT_TRUE(waitUntil([&] { return pointerPosition() == screen1Centre; }));
    // The jump's ring comes and goes with calls of Qt's bridge on the bus; the bus stops once they are done.
    ASSERT_TRUE(waitUntil([&] { return !shownWindowTitled(ringTitle).has_value(); }));
    const AccessibilityBusStopped hung;
    ASSERT_TRUE(hung.stopped());

    press("ctrl+alt+super+2");
    ASSERT_TRUE(waitUntil([&] { return shownWindowTitled(permissionPromptTitle).has_value(); }))
        << program.log().toStdString();
    EXPECT_FALSE(shownWindowTitled(statusCardTitle));
    EXPECT_EQ(program.countLogLines(resultLogLine), 0) << program.log().toStdString();
    // Keys still reach the program's own windows. While a listener is registered on the bus, Qt offers each
    // key to the bus's registry first and delivers it once that question times out; it keeps a copy of each
    // key until then, which a program that ended before would leave behind.
    const xcb_window_t prompt = *shownWindowTitled(permissionPromptTitle);
    ASSERT_TRUE(waitUntil([&] { return activeWindow() == prompt; }));
    press("Escape");
    EXPECT_TRUE(waitUntil([&] { return !shownWindowTitled(permissionPromptTitle).has_value(); }));

    press("ctrl+super+2");
    EXPECT_TRUE(waitUntil([&] { return pointerPosition() == screen2Centre; })) << program.log().toStdString();

    EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
}
