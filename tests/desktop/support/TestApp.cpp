/*
 * Runs the test application as a child process and talks to it in lines of text. Arguments
 * describe the window, a "ready" line brings back its id, and from then on each command written to
 * the child is answered by one line. start() has to succeed before window() and ask() are of use.
 * Answers carry no mark of their question, so they are matched by order alone.
 */
#include "TestApp.h"

#include "AccessibleReader.h"
#include "DesktopTest.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <xcb/xcb_ewmh.h>

#include <algorithm>

namespace lumaro {

namespace {

// An answer that came after its question was given up would be read as the next question's, so the wait
// is as long as any state's: a busy application answers late, never out of turn.
constexpr int answerTimeoutMilliseconds = int(std::chrono::milliseconds(stateTimeout).count());

}  // namespace

TestApp::TestApp(const QString& title, RootRect clientArea, bool minimized)
    : m_title(title)
    , m_clientArea(clientArea)
    , m_minimized(minimized)
{
}

TestApp::~TestApp()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // It quits when its input closes; a stuck one is ended by force.
    m_process.closeWriteChannel();
    waitForEndOrKill(m_process);
}

bool TestApp::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both cases are set explicitly because the environment is inherited from the test process.
    // The hidden case drops the forcing variable and names a bus socket that does not exist, so
    // connecting fails.
    if (m_isAccessible) {
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    } else {
        environment.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        environment.insert(
            QStringLiteral("AT_SPI_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/at-spi-bus"));
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Qt's xcb platform takes the instance half of WM_CLASS from this variable.
    if (!m_instanceName.isEmpty())
        environment.insert(QStringLiteral("RESOURCE_NAME"), m_instanceName);
    m_process.setProcessEnvironment(environment);
    // The child's stderr goes to the test's own, which leaves stdout to the protocol that
    // readLine() reads.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A client area at x 100, y 50 of 640 by 480 becomes "640x480+100+50".
    QStringList arguments {QStringLiteral("--title"), m_title, QStringLiteral("--geometry"),
        QStringLiteral("%1x%2+%3+%4")
            .arg(m_clientArea.width)
            .arg(m_clientArea.height)
            .arg(m_clientArea.x)
            .arg(m_clientArea.y)};
    if (m_minimized)
        arguments << QStringLiteral("--minimized");
    arguments << QStringLiteral("--controls") << QString::number(m_controls);
    m_process.start(QStringLiteral(LUMARO_TEST_APP), arguments);
    if (!m_process.waitForStarted(programStartTimeoutMilliseconds))
        return false;

    // "ready 4194311" gives window 4194311: the first six characters are skipped and the rest must
    // be a decimal number. A timeout gives an empty line, which fails the prefix test.
    const QByteArray ready = readLine(programStartTimeoutMilliseconds);
    if (!ready.startsWith("ready "))
        return false;
    bool isNumber = false;
    m_window = ready.mid(6).toUInt(&isNumber);
    if (!isNumber)
        return false;

    // A connection just for this wait; the deleter closes it on every return path.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection {nullptr, &xcb_disconnect};
    int screenNumber = 0;
    connection.reset(xcb_connect(nullptr, &screenNumber));
    xcb_ewmh_connection_t ewmh;
    if (!xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection.get(), &ewmh), nullptr))
        return false;
    const bool shown = waitUntil([&] { return isShownByWindowManager(&ewmh, screenNumber); });
    xcb_ewmh_connection_wipe(&ewmh);
    // The accessible tree is waited for only after the window is shown, and not at all when the
    // program was hidden from it.
    return shown && (!m_isAccessible || waitForAccessibleWindow());
}

bool TestApp::waitForAccessibleWindow() const
{
    // Qt's bridge registers the application a moment after the window shows, and a focus return looks the
    // application up once: one that had not registered yet got the window's centre, not its field.
    const AccessibleReader reader;
    // The application can be listed before its window is, so an entry without children does not
    // count yet.
    return waitUntil([&] {
        const auto application = reader.application(processIdentifier());
        return application && !reader.children(*application).empty();
    });
}

QByteArray TestApp::ask(const QByteArray& command)
{
    m_process.write(command + '\n');
    return readLine(answerTimeoutMilliseconds);
}

bool TestApp::pointerReachesFocused(const QByteArray& widget, std::chrono::milliseconds timeout)
{
    return waitUntil(
        [&] {
            // Focus and pointer are both read anew on each try, as they may change at different
            // moments. The space after the name keeps "control-2" from matching "control-2001".
            const QByteArray focused = ask("focus?");
            const auto field = answeredRect(focused);
            const auto pointer = pointerPosition();
            return focused.startsWith("focus " + widget + ' ') && field && pointer && pointer->x >= field->x
                && pointer->x < field->right() && pointer->y >= field->y && pointer->y < field->bottom();
        },
        timeout);
}

std::optional<RootRect> TestApp::answeredRect(const QByteArray& answer)
{
    // "focus line-edit 120 80 300 24" splits into six fields and gives x 120, y 80, width 300,
    // height 24. The empty answer of a timeout has one field and gives none. The first two fields
    // are left for the caller to check.
    const auto fields = answer.split(' ');
    if (fields.size() != 6)
        return std::nullopt;
    return RootRect {fields[2].toInt(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt()};
}

QByteArray TestApp::readLine(int timeoutMilliseconds)
{
    // One deadline covers the whole line: output may arrive in pieces, and each wait gets only the
    // time that remains. Empty is also returned when the child ends without a full line.
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return m_process.readLine().trimmed();
}

bool TestApp::isShownByWindowManager(xcb_ewmh_connection_t* ewmh, int screenNumber) const
{
    bool hidden = false;
    xcb_ewmh_get_atoms_reply_t state;
    // A window without a readable state counts as not hidden. The atoms belong to the reply and
    // are released only when there was one.
    if (xcb_ewmh_get_wm_state_reply(ewmh, xcb_ewmh_get_wm_state(ewmh, m_window), &state, nullptr)) {
        hidden = std::find(state.atoms, state.atoms + state.atoms_len, ewmh->_NET_WM_STATE_HIDDEN)
            != state.atoms + state.atoms_len;
        xcb_ewmh_get_atoms_reply_wipe(&state);
    }
    // A window not yet managed is not hidden either, so the hidden state alone would pass too
    // early for a normal window.
    return hidden == m_minimized && isManagedWindow(ewmh, screenNumber, m_window);
}

}  // namespace lumaro
