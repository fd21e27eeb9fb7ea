/*
 * Checks the accessibility permission and its prompt against a live desktop session with D-Bus, an
 * X server, a window manager and two monitors. The fixture reads monitors and pointer over xcb and
 * turns root pixels, whose y grows downwards, into desktop coordinates, whose y grows upwards from
 * the primary monitor's bottom-left corner; the prompt test passes these readings to the
 * controller it builds. Signals and window changes arrive asynchronously, so the tests change the
 * outside state, wait until it is noticed, and only then act on it.
 */
#include "support/AccessibilitySwitchedOff.h"
#include "support/DesktopTest.h"
#include "support/ProcessStopped.h"

#include "Platform/PrimaryScreenGeometry.h"
#include "Platform/X11/X11ApplicationWindows.h"
#include "Services/Accessibility/AccessibilityPermissionPromptController.h"
#include "Services/Accessibility/SystemAccessibilityTrustProvider.h"
#include "Views/Accessibility/AccessibilityPermissionPromptPanel.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <xcb/randr.h>

#include <functional>
#include <vector>

using namespace lumaro;

namespace {

// A permission read never waits on D-Bus's 25-second default, even with the accessibility bus gone.
constexpr qint64 permissionReadBoundMilliseconds = 2000;

// Times one refresh() call, so a read that blocks on a D-Bus reply shows in the result. Work that
// finishes after refresh() has returned is not counted.
qint64 millisecondsToRefresh(AccessibilityPermissionController& controller)
{
    QElapsedTimer timer;
    timer.start();
    controller.refresh();
    return timer.elapsed();
}

}  // namespace

class AccessibilityPermissionDesktopTest : public DesktopTest {
protected:
    // The primary monitor in root pixels: the bottom-left corner of the desktop coordinates.
    xcb_rectangle_t primaryMonitor() const
    {
        // Without a primary flag the first monitor stands in. An empty list makes at(0) throw
        // instead of reading past the end.
        for (const auto& [rect, primary] : monitors())
            if (primary)
                return rect;
        return monitors().at(0).first;
    }

    std::vector<DisplayInfo> displays() const
    {
        const xcb_rectangle_t main = primaryMonitor();
        std::vector<DisplayInfo> displays;
        for (const auto& [rect, primary] : monitors()) {
            DisplayInfo display;
            // The flip is measured from the primary monitor's bottom edge. With a 1920x1080
            // primary at 0,0 and a 1280x1024 monitor at 1920,0, the second one gets x = 1920 and y
            // = 1080 - 1024 = 56.
            display.frame = {double(rect.x - main.x), double(main.y + main.height - (rect.y + rect.height)),
                double(rect.width), double(rect.height)};
            // No space is taken off for docks or bars, so the expected prompt positions are plain
            // centring on the whole monitor.
            display.visibleFrame = display.frame;
            display.isMain = primary;
            displays.push_back(display);
        }
        return displays;
    }

    Point pointerLocation() const
    {
        const auto reply = xcbReply(
            xcb_query_pointer_reply(connection(), xcb_query_pointer(connection(), root()), nullptr));
        const xcb_rectangle_t main = primaryMonitor();
        // The half pixel aims at the middle of the pixel. On a 1080-high primary at 0,0, root
        // pixel 100,100 becomes 100.5, 979.5.
        return {reply->root_x + 0.5 - main.x, main.y + main.height - (reply->root_y + 0.5)};
    }

    void warpPointer(int x, int y) const
    {
        // With no source window the warp is unconditional, and with the root as destination x and
        // y are absolute root pixels. xcb only buffers the request, so it needs the flush to reach
        // the server.
        xcb_warp_pointer(connection(), XCB_WINDOW_NONE, root(), 0, 0, 0, 0, int16_t(x), int16_t(y));
        xcb_flush(connection());
    }

private:
    std::vector<std::pair<xcb_rectangle_t, bool>> monitors() const
    {
        // The last argument, 1, asks for active monitors only. The iterator points into the
        // reply's memory, so the values are copied out while the reply is alive.
        const auto reply = xcbReply(xcb_randr_get_monitors_reply(
            connection(), xcb_randr_get_monitors(connection(), root(), 1), nullptr));
        std::vector<std::pair<xcb_rectangle_t, bool>> monitors;
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
             xcb_randr_monitor_info_next(&it))
            monitors.push_back(
                {{it.data->x, it.data->y, it.data->width, it.data->height}, it.data->primary != 0});
        return monitors;
    }
};

TEST_F(AccessibilityPermissionDesktopTest, StatusFollowsTheAccessibilitySwitchAndRequestTurnsItOn)
{
    AccessibilityPermissionController controller(
        std::make_unique<SystemAccessibilityTrustProvider>(), std::nullopt);
    // Starting from authorized makes the later notAuthorized a change the controller had to
    // notice, not merely its initial value.
    ASSERT_TRUE(waitUntil([&] { return controller.status() == AccessibilityPermissionStatus::authorized; }));

    {
        // Switched off by another program: the launcher's change signal tells, without a refresh.
        const AccessibilitySwitchedOff switchedOff;
        ASSERT_TRUE(switchedOff.switched());
        EXPECT_TRUE(
            waitUntil([&] { return controller.status() == AccessibilityPermissionStatus::notAuthorized; }));
        EXPECT_FALSE(controller.isVoiceOverEnabled());

        // There is no wait after this call: the status must already be updated when
        // requestAccess() returns. The switch is read as well, so a change in the controller's own
        // view alone does not pass.
        controller.requestAccess();
        EXPECT_EQ(controller.status(), AccessibilityPermissionStatus::authorized);
        EXPECT_TRUE(accessibilitySwitch());
    }

    controller.refresh();
    EXPECT_EQ(controller.status(), AccessibilityPermissionStatus::authorized);
}

TEST_F(AccessibilityPermissionDesktopTest, PermissionReadsStayShortWhenTheAccessibilityBusIsMissing)
{
    // A session bus on which no accessibility bus launcher exists.
    QTemporaryDir directory;
    const QString config = directory.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                       "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                       "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                       "</policy></busconfig>")
            .arg(directory.path())
            .toUtf8());
    file.close();
    QProcess bareBus;
    bareBus.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"),
            QStringLiteral("--nofork")});
    // The daemon prints its address once it is listening, so the first line both gives the address
    // and shows that the bus can be reached. The trimming removes the line break, which is not
    // part of the address.
    ASSERT_TRUE(bareBus.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(bareBus.readLine()).trimmed();
    {
        // The connection and the controller live in this inner block because Qt keeps a named
        // connection open while QDBusConnection objects still refer to it. They have to be gone
        // before disconnectFromBus() can close it.
        const QDBusConnection bare
            = QDBusConnection::connectToBus(address, QStringLiteral("lumaro-test-bare-bus"));
        ASSERT_TRUE(bare.isConnected());
        AccessibilityPermissionController controller(
            std::make_unique<SystemAccessibilityTrustProvider>(bare), std::nullopt);
        EXPECT_LT(millisecondsToRefresh(controller), permissionReadBoundMilliseconds);
        EXPECT_TRUE(
            waitUntil([&] { return controller.status() == AccessibilityPermissionStatus::notAuthorized; }));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("lumaro-test-bare-bus"));
    bareBus.kill();
    bareBus.waitForFinished();

    // The session's launcher hangs: its calls time out, and what it said before stands.
    const QDBusReply<uint> launcher
        = QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.a11y.Bus"));
    ASSERT_TRUE(launcher.isValid());
    AccessibilityPermissionController controller(
        std::make_unique<SystemAccessibilityTrustProvider>(), std::nullopt);
    // The authorized answer must be in before the launcher is stopped, because it is the answer
    // that has to survive the timed-out calls.
    ASSERT_TRUE(waitUntil([&] { return controller.status() == AccessibilityPermissionStatus::authorized; }));
    // A stopped process keeps its bus name, so calls go to an owner that does not reply. On the
    // bare bus above the name has no owner at all, which is a different path and ends in
    // notAuthorized.
    const ProcessStopped hung(pid_t(launcher.value()));
    ASSERT_TRUE(hung.stopped());
    EXPECT_LT(millisecondsToRefresh(controller), permissionReadBoundMilliseconds);
    EXPECT_EQ(controller.status(), AccessibilityPermissionStatus::authorized);
}

TEST_F(AccessibilityPermissionDesktopTest,
    PromptAppearsCentredOnThePointersMonitorAboveOtherWindowsAndEscapeClosesIt)
{
    const AccessibilitySwitchedOff switchedOff;
    ASSERT_TRUE(switchedOff.switched());

    // Another application's window, active after a click, under the pointer on the second monitor.
    QProcess other;
    // The window spans x 1950 to 3150 and y 40 to 940, inside the second monitor. It therefore
    // contains the click at 2500,600 and the whole area where the prompt is expected.
    other.start(QStringLiteral("xmessage"),
        {QStringLiteral("-geometry"), QStringLiteral("1200x900+1950+40"),
            QStringLiteral("Another application")});
    xcb_window_t otherWindow = XCB_WINDOW_NONE;
    ASSERT_TRUE(waitUntil([&] {
        otherWindow = activeWindow();
        return otherWindow != XCB_WINDOW_NONE && isViewable(otherWindow);
    }));
    QProcess::execute(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("click"),
            QStringLiteral("1")});

    const Localizer localizer;
    X11ApplicationWindows windows;
    AccessibilityPermissionController permission(
        std::make_unique<SystemAccessibilityTrustProvider>(), std::nullopt);
    ASSERT_TRUE(
        waitUntil([&] { return permission.status() == AccessibilityPermissionStatus::notAuthorized; }));
    // Looks the panel up afresh on each call, by title and visibility; null while it is not shown.
    const auto showing = [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowTitle() == QStringLiteral("Lumaro Accessibility Permission Required")
                && widget->isVisible())
                return widget;
        return static_cast<QWidget*>(nullptr);
    };
    // The factory's callbacks refer to the local localizer and windows, so those are declared
    // earlier and destroyed after the controller.
    AccessibilityPermissionPromptController prompt(
        permission, [] { return AppearanceMode::dark; },
        std::make_unique<QtAccessibilityPermissionPromptWindowFactory>(
            PanelEnvironment {localizer, &rootGeometryFromPrimaryScreen,
                [&] { return windows.isCompositing(); }, [] { return false; },
                [] { return ColorScheme::dark; }},
            AccessibilityPermissionPromptEnvironment {
                [this] { return pointerLocation(); }, [this] { return displays(); }, {}},
            windows));

    prompt.present();
    // Qt can report a widget visible before the server has mapped its window, so the server is
    // asked too. The null check has to come first because winId() needs a widget.
    ASSERT_TRUE(waitUntil([&] { return showing() && isViewable(xcb_window_t(showing()->winId())); }));
    const auto window = xcb_window_t(showing()->winId());
    // Centred on the 1280x1024 monitor at 1920,0.
    EXPECT_EQ(rootGeometry(window), QRect(1920 + 350, 337, 580, 350));
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == window; }));
    EXPECT_EQ(values(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL), std::vector<uint32_t> {0xFFFFFFFF})
        << "not on every workspace";
    // EWMH orders this list from bottom to top, so a later position means higher. If the other
    // window is not listed, its iterator is end() and the comparison fails as well.
    const auto stacking = values(root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const auto above = std::find(stacking.begin(), stacking.end(), window);
    const auto below = std::find(stacking.begin(), stacking.end(), otherWindow);
    EXPECT_TRUE(above != stacking.end() && below < above) << "the prompt is not above the other window";

    // A second request follows the pointer to the main monitor with the same panel.
    warpPointer(100, 100);
    prompt.present();
    // The same centring on the 1920x1080 main monitor: (1920 - 580) / 2 = 670 and (1080 - 350) / 2
    // = 365.
    EXPECT_TRUE(waitUntil([&] { return rootGeometry(window) == QRect(670, 365, 580, 350); }))
        << "the prompt stayed at " << rootGeometry(window).x() << ',' << rootGeometry(window).y();
    EXPECT_EQ(xcb_window_t(showing()->winId()), window);

    // The key press goes to the window that has the keyboard, so the prompt must be active again
    // before Escape is sent.
    ASSERT_TRUE(waitUntil([&] { return activeWindow() == window; }));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return !isViewable(window); })) << "Escape did not close the prompt";
    EXPECT_EQ(permission.status(), AccessibilityPermissionStatus::notAuthorized);
    other.kill();
    other.waitForFinished();
}
