/*
 * Runs the test desktop's script to start or stop the tray, then polls the owner of the tray
 * selection until it matches.
 */
#include "TestTray.h"

#include "DesktopTest.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <string>

namespace lumaro {

TestTray::TestTray(xcb_connection_t* connection, int screenNumber)
    : m_connection(connection)
    , m_selection(X11Atoms(connection).atom("_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber)))
{
}

TestTray::~TestTray()
{
    if (m_started)
        stop();
}

bool TestTray::start()
{
    m_started = true;
    return switchTo(true);
}

bool TestTray::stop()
{
    // Cleared before the switch, so the destructor does not repeat a stop that failed.
    m_started = false;
    return switchTo(false);
}

bool TestTray::isRunning() const
{
    const auto cookie = xcb_get_selection_owner(m_connection, m_selection);
    const auto reply = xcbReply(xcb_get_selection_owner_reply(m_connection, cookie, nullptr));
    // No reply, as after a lost connection, counts as not running.
    return reply && reply->owner != XCB_WINDOW_NONE;
}

bool TestTray::switchTo(bool on)
{
    const int status = QProcess::execute(
        QStringLiteral(LUMARO_TEST_DESKTOP_SCRIPT), {QStringLiteral("tray"), on ? "on" : "off"});
    if (status != 0)
        return false;
    // The script sees the tray's window; the selection may follow a moment later.
    const QDeadlineTimer deadline(5000);
    while (isRunning() != on) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace lumaro
