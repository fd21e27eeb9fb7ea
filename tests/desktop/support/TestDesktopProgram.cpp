/*
 * Switches a desktop program through the test desktop's script and takes the owner of an X
 * selection as proof of its state. The selection name ends in the screen number, so "_NET_WM_CM_S"
 * on screen 0 is "_NET_WM_CM_S0".
 */
#include "TestDesktopProgram.h"

#include "DesktopTest.h"

#include <QProcess>

#include <string>

namespace lumaro {

TestDesktopProgram::TestDesktopProgram(
    xcb_connection_t* connection, int screenNumber, QString command, const std::string& selection)
    : m_connection(connection)
    , m_command(std::move(command))
    , m_selection(X11Atoms(connection).atom(selection + std::to_string(screenNumber)))
{
}

TestDesktopProgram::~TestDesktopProgram()
{
    if (m_started)
        stop();
}

bool TestDesktopProgram::start()
{
    // Asked before switching, as afterwards a program that ran before would look like ours. A
    // repeated start() keeps the earlier claim.
    m_started = m_started || !isRunning();
    return switchTo(true);
}

bool TestDesktopProgram::stop()
{
    // An explicit stop also switches off a program this object did not start.
    m_started = false;
    return switchTo(false);
}

bool TestDesktopProgram::isRunning() const
{
    const auto cookie = xcb_get_selection_owner(m_connection, m_selection);
    const auto reply = xcbReply(xcb_get_selection_owner_reply(m_connection, cookie, nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

bool TestDesktopProgram::switchTo(bool on)
{
    const int status = QProcess::execute(QStringLiteral(LUMARO_TEST_DESKTOP_SCRIPT),
        {m_command, on ? QStringLiteral("on") : QStringLiteral("off")});
    if (status != 0)
        return false;
    // The script sees the program's window; the selection may follow a moment later.
    return waitUntil([&] { return isRunning() == on; });
}

}  // namespace lumaro
