/*
 * Runs the test desktop's script to switch compositing, then polls the owner of the screen's
 * selection until the X server agrees.
 */
#include "TestCompositor.h"

#include "DesktopTest.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <string>

namespace lumaro {

TestCompositor::TestCompositor(xcb_connection_t* connection, int screenNumber)
    : m_connection(connection)
    , m_selection(X11Atoms(connection).atom("_NET_WM_CM_S" + std::to_string(screenNumber)))
{
}

TestCompositor::~TestCompositor()
{
    if (m_started)
        stop();
}

bool TestCompositor::start()
{
    // Set before the switch, so that the destructor also undoes a start that failed or timed out
    // half way.
    m_started = true;
    return switchTo(true);
}

bool TestCompositor::stop()
{
    m_started = false;
    return switchTo(false);
}

bool TestCompositor::isRunning() const
{
    const auto cookie = xcb_get_selection_owner(m_connection, m_selection);
    const auto reply = xcbReply(xcb_get_selection_owner_reply(m_connection, cookie, nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

bool TestCompositor::switchTo(bool on)
{
    const int status = QProcess::execute(
        QStringLiteral(LUMARO_TEST_DESKTOP_SCRIPT), {QStringLiteral("compositor"), on ? "on" : "off"});
    if (status != 0)
        return false;
    // The script sees the compositor's window; the selection may follow a moment later.
    const QDeadlineTimer deadline(5000);
    // Asks every 20 ms for up to five seconds; the time the script itself takes does not count.
    while (isRunning() != on) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace lumaro
