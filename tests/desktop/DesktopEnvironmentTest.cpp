/*
 * Checks the test desktop itself: its two monitors, a live window manager, an accessibility bus
 * and a compositor that can be switched. The questions go to the X server and the session bus
 * through plain xcb and Qt D-Bus calls, so a failure here points to the desktop's setup. The tests
 * share only the fixture's connection and can run in any order, as the compositor test ends with
 * the compositor off again.
 */
#include "support/DesktopTest.h"
#include "support/TestCompositor.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <xcb/randr.h>
#include <xcb/xcb_ewmh.h>

#include <string>
#include <vector>

using namespace lumaro;

namespace {

struct Monitor {
    std::string name;
    int x, y, width, height;
    bool primary;
    // Compares every field, so a monitor with the right size in the wrong place does not match.
    bool operator==(const Monitor&) const = default;
};

// Lets GoogleTest print a mismatch readably, for example "DUMMY0 1920x1080+0+0 primary" instead of
// raw bytes.
std::ostream& operator<<(std::ostream& stream, const Monitor& monitor)
{
    return stream << monitor.name << ' ' << monitor.width << 'x' << monitor.height << '+' << monitor.x << '+'
                  << monitor.y << (monitor.primary ? " primary" : "");
}

}  // namespace

class DesktopEnvironmentTest : public DesktopTest {
protected:
    std::string atomName(xcb_atom_t atom) const
    {
        const auto reply
            = xcbReply(xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), atom), nullptr));
        // A failed lookup gives an empty name, which then shows up as a mismatch in the monitor
        // list.
        if (!reply)
            return {};
        // The name in the reply has no terminating null, so its length must be passed along. The
        // string copies the text before the reply is freed.
        return {xcb_get_atom_name_name(reply.get()),
            static_cast<size_t>(xcb_get_atom_name_name_length(reply.get()))};
    }
};

TEST_F(DesktopEnvironmentTest, ShowsTwoMonitorsOfDifferentSizesWithTheFirstPrimary)
{
    const auto version = xcbReply(
        xcb_randr_query_version_reply(connection(), xcb_randr_query_version(connection(), 1, 5), nullptr));
    ASSERT_TRUE(version);
    // Joins the version into one number: 1.5 becomes 105 and passes, 1.4 becomes 104 and fails,
    // and 2.0 becomes 200 and passes.
    ASSERT_GE(version->major_version * 100 + version->minor_version, 105) << "monitors need RandR 1.5";

    // The last argument, 1, asks for active monitors only.
    const auto reply = xcbReply(
        xcb_randr_get_monitors_reply(connection(), xcb_randr_get_monitors(connection(), root(), 1), nullptr));
    ASSERT_TRUE(reply);
    std::vector<Monitor> monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const auto& info = *it.data;
        monitors.push_back({atomName(info.name), info.x, info.y, info.width, info.height, info.primary != 0});
    }

    // The second monitor starts at x 1920, just where the first one ends. The comparison covers
    // order and number too, so an extra monitor fails the test.
    const std::vector<Monitor> expected {
        {"DUMMY0", 0, 0, 1920, 1080, true},
        {"DUMMY1", 1920, 0, 1280, 1024, false},
    };
    EXPECT_EQ(monitors, expected);
}

TEST_F(DesktopEnvironmentTest, HasAWindowManagerManagingTheScreen)
{
    xcb_ewmh_connection_t ewmh;
    ASSERT_TRUE(xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection(), &ewmh), nullptr));

    // The check window names itself too; a stale root property from a gone manager would not.
    xcb_window_t fromRoot = XCB_WINDOW_NONE;
    xcb_window_t fromCheckWindow = XCB_WINDOW_NONE;
    const bool onRoot = xcb_ewmh_get_supporting_wm_check_reply(
        &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, root()), &fromRoot, nullptr);
    // The second question is asked only if the first succeeded, since fromRoot holds a window only
    // then.
    const bool onCheckWindow = onRoot
        && xcb_ewmh_get_supporting_wm_check_reply(
            &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, fromRoot), &fromCheckWindow, nullptr);
    // Comes before the assertions because a failing ASSERT returns at once and would leave the
    // atoms' memory allocated.
    xcb_ewmh_connection_wipe(&ewmh);

    ASSERT_TRUE(onRoot);
    ASSERT_TRUE(onCheckWindow);
    EXPECT_EQ(fromCheckWindow, fromRoot);
}

TEST_F(DesktopEnvironmentTest, HasAnAccessibilityBusThatIsSwitchedOn)
{
    const QDBusConnection session = QDBusConnection::sessionBus();
    ASSERT_TRUE(session.isConnected()) << session.lastError().message().toStdString();

    QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Status"), session);
    status.setTimeout(dbusTimeoutMilliseconds);
    // If the service cannot be reached, the property is an invalid QVariant, which does not equal
    // true, so that case fails here as well.
    EXPECT_EQ(status.property("IsEnabled"), QVariant(true));

    QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), session);
    bus.setTimeout(dbusTimeoutMilliseconds);
    // The accessibility bus is separate from the session bus, which only hands out its address.
    const QDBusReply<QString> address = bus.call(QStringLiteral("GetAddress"));
    ASSERT_TRUE(address.isValid()) << address.error().message().toStdString();
    ASSERT_FALSE(address.value().isEmpty());

    // Applications register with the registry on that bus; it must start on demand.
    const QDBusConnection accessibility
        = QDBusConnection::connectToBus(address.value(), QStringLiteral("desktop-test-accessibility"));
    ASSERT_TRUE(accessibility.isConnected()) << accessibility.lastError().message().toStdString();
    const QDBusMessage reply
        = accessibility.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                 QStringLiteral("/org/a11y/atspi/accessible/root"),
                                 QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
            QDBus::Block, dbusTimeoutMilliseconds);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // Qt keeps a named connection open until it is dropped by name, even after the local object is
    // gone.
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop-test-accessibility"));
}

TEST_F(DesktopEnvironmentTest, CompositorCanBeSwitchedOnAndOff)
{
    TestCompositor compositor(connection(), screenNumber());
    // Fatal, because start() would prove nothing if a compositor were already running.
    ASSERT_FALSE(compositor.isRunning()) << "the desktop starts without a compositor";

    ASSERT_TRUE(compositor.start());
    EXPECT_TRUE(compositor.isRunning());

    ASSERT_TRUE(compositor.stop());
    EXPECT_FALSE(compositor.isRunning());
}
