/*
 * Drives and observes the X desktop the tests run on, by running xdotool and xrandr as separate
 * programs and by asking the X server directly over xcb. The fixtures build on one another:
 * DesktopTest connects and waits for foreign clients to go, X11ConnectionDesktopTest adds the
 * program's kind of connection, and MonitorsDesktopTest reads the displays through that. Each
 * SetUp() runs its base first and goes on only if that neither skipped nor failed. States that
 * take time to arrive are polled with waitUntil(), which keeps Qt's events running.
 */
#include "DesktopTest.h"

#include "Platform/X11/X11Screen.h"
#include "Services/Displays/RandrScreenProvider.h"

#include <QTest>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <xcb/res.h>

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>

namespace lumaro {

bool isOnTestDesktop()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsEmpty("LUMARO_TEST_DESKTOP_DIR");
}

bool isManagedWindow(xcb_ewmh_connection_t* ewmh, int screenNumber, xcb_window_t window)
{
    xcb_ewmh_get_extents_reply_t extents;
    // The window manager sets the extents when it frames a window, so a window without them is not
    // managed yet.
    if (!xcb_ewmh_get_frame_extents_reply(ewmh, xcb_ewmh_get_frame_extents(ewmh, window), &extents, nullptr))
        return false;
    xcb_ewmh_get_windows_reply_t clients;
    if (!xcb_ewmh_get_client_list_stacking_reply(
            ewmh, xcb_ewmh_get_client_list_stacking(ewmh, screenNumber), &clients, nullptr))
        return false;
    const bool listed = std::find(clients.windows, clients.windows + clients.windows_len, window)
        != clients.windows + clients.windows_len;
    // clients.windows points into the reply freed here, so the search has to be done before.
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return listed;
}

std::optional<QString> runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A program that cannot start, takes over 10 seconds, crashes or exits with anything but 0
    // gives no output at all. One still running then is killed as process goes out of scope.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void waitForEndOrKill(QProcess& process)
{
    if (process.waitForFinished(programStopTimeoutMilliseconds))
        return;
    process.kill();
    // The second wait reaps the killed process.
    process.waitForFinished(programStopTimeoutMilliseconds);
}

std::optional<RootPoint> pointerPosition()
{
    const auto output = runTool(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")});
    static const QRegularExpression pattern(QStringLiteral("x:(\\d+) y:(\\d+)"));
    // Output with "x:640 y:360" gives {640, 360}. A failed run becomes an empty string, which does
    // not match, so it ends as no position.
    const auto match = pattern.match(output.value_or(QString()));
    if (!match.hasMatch())
        return std::nullopt;
    return RootPoint {match.captured(1).toInt(), match.captured(2).toInt()};
}

void PrintTo(const RootPoint& point, std::ostream* stream)
{
    *stream << point.x << ',' << point.y;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    // The condition is tested before the deadline, so it runs at least once even with a timeout of
    // zero, and once more after the last 10 ms wait.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

namespace {

// The session of each of the desktop's own daemons: the processes they started (the accessibility bus with
// the session bus, say) are part of the desktop, not of a test.
std::vector<pid_t> desktopSessions()
{
    std::vector<pid_t> sessions;
    const QString directory = qEnvironmentVariable("LUMARO_TEST_DESKTOP_DIR");
    // The daemon's process id serves as its session id, which holds as long as the daemon leads
    // its own session. Without its pid file a daemon adds no session, and its clients then count
    // as leftovers.
    for (const char* daemon : {"xorg", "dbus", "openbox"}) {
        QFile file(directory + QLatin1Char('/') + QLatin1String(daemon) + QStringLiteral(".pid"));
        if (file.open(QIODevice::ReadOnly))
            sessions.push_back(pid_t(file.readAll().trimmed().toInt()));
    }
    return sessions;
}

QString commandLine(pid_t process)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("process %1 (ended; the server has not yet closed its connection)")
            .arg(process);
    // The kernel separates the arguments with NUL bytes: "xdotool\0key\0a\0" of process 4242 reads
    // "process 4242: xdotool key a".
    return QStringLiteral("process %1: %2")
        .arg(process)
        .arg(QString::fromLocal8Bit(file.readAll()).replace(u'\0', u' ').trimmed());
}

// The X clients that belong neither to the desktop nor to this test: clients a test before this one left
// behind, or whose end the server has not handled yet (their grabs and selections are still held).
QStringList leftoverClients(xcb_connection_t* connection)
{
    // Client 0 stands for all clients; the mask asks for the process id of each.
    const xcb_res_client_id_spec_t everyClient {0, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const auto reply = xcbReply(xcb_res_query_client_ids_reply(
        connection, xcb_res_query_client_ids(connection, 1, &everyClient), nullptr));
    if (!reply)
        return {QStringLiteral("the server did not list its clients")};
    const std::vector<pid_t> sessions = desktopSessions();
    QStringList leftovers;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem;
         xcb_res_client_id_value_next(&ids)) {
        // The length is in bytes, and a process id is one 32-bit value; an entry of another length
        // holds none to read.
        if (ids.data->length != 4)
            continue;
        const auto process = pid_t(*xcb_res_client_id_value_value(ids.data));
        // getsid() gives -1 for a process that has ended, which matches no daemon's session. A
        // client whose connection outlives its process is therefore still listed, and the wait in
        // SetUp() goes on until the server drops it.
        if (process == ::getpid()
            || std::find(sessions.begin(), sessions.end(), ::getsid(process)) != sessions.end())
            continue;
        leftovers << commandLine(process);
    }
    return leftovers;
}

}  // namespace

bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

HeldKeys::HeldKeys(const QString& keys)
    : m_keys(keys)
    , m_held(xdotool({QStringLiteral("keydown"), keys}))
{
}

bool HeldKeys::release()
{
    // The keys count as held until a keyup succeeds, so after a failed one the destructor tries
    // again. Once released, or if the keydown failed, no keyup is sent.
    m_held = m_held && !xdotool({QStringLiteral("keyup"), m_keys});
    return !m_held;
}

QString activeWindowName()
{
    return runTool(
        QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})
        .value_or(QString())
        .trimmed();
}

std::optional<QString> shownWindow(const QString& name)
{
    // xdotool matches the name as a regular expression; the anchors keep a longer title that
    // contains the name from matching.
    const auto found = runTool(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
            QStringLiteral("^%1$").arg(name)});
    const QStringList windows = found.value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
    return windows.isEmpty() ? std::nullopt : std::optional<QString>(windows.constFirst());
}

void DesktopTest::SetUp()
{
    // A developer's own session is never touched: these tests change the desktop they run on.
    if (!isOnTestDesktop())
        GTEST_SKIP() << "not on the test desktop; run tests/desktop/run.sh";
    m_connection.reset(xcb_connect(nullptr, &m_screenNumber));
    ASSERT_EQ(xcb_connection_has_error(connection()), 0) << "cannot connect to " << qgetenv("DISPLAY").data();
    // root() dereferences this screen without a check of its own, so the test must not go on
    // without it.
    ASSERT_TRUE(x11Screen(connection(), m_screenNumber));
    m_atoms = std::make_unique<X11Atoms>(connection());
    // Each test starts on a desktop as the script made it: what an earlier test started has ended, and
    // the server has let go of its windows, grabs and selections.
    QStringList leftovers;
    // The last list is kept outside the condition for the failure message to name the clients.
    ASSERT_TRUE(waitUntil([&] { return (leftovers = leftoverClients(connection())).isEmpty(); }))
        << "X clients left behind by an earlier test:\n"
        << leftovers.join(u'\n').toStdString();
}

xcb_window_t DesktopTest::root() const
{
    return x11Screen(connection(), m_screenNumber)->root;
}

void X11ConnectionDesktopTest::SetUp()
{
    DesktopTest::SetUp();
    // A skip or a failed assertion in the base's SetUp() returns from that function alone, so it
    // has to be asked for here before anything uses the connection.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_x11 = X11Connection::open();
    ASSERT_TRUE(m_x11);
}

void MonitorsDesktopTest::SetUp()
{
    X11ConnectionDesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    m_displays = RandrScreenProvider(x11()).currentDisplays();
    ASSERT_EQ(m_displays.size(), 2u);
}

QString DesktopTest::titleOf(xcb_window_t window) const
{
    return QString::fromUtf8(propertyBytes(connection(), window, atom("_NET_WM_NAME")));
}

std::vector<uint32_t> DesktopTest::values(xcb_window_t window, const char* property, xcb_atom_t type) const
{
    return propertyValues(connection(), window, atom(property), type);
}

std::vector<TopLevelWindow> DesktopTest::shownTopLevelWindows(const QString& title) const
{
    std::vector<TopLevelWindow> shown;
    for (const TopLevelWindow& window : topLevelWindows())
        if (window.viewable && window.title == title)
            shown.push_back(window);
    return shown;
}

QRect DesktopTest::rootOuterFrame(xcb_window_t window) const
{
    const QRect client = rootGeometry(window);
    const auto extents = values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (client.isNull() || extents.size() != 4)
        return {};
    // The extents come as left, right, top, bottom, while adjusted() takes left, top, right,
    // bottom. A client of 800x600 at (10, 30) with extents 1, 1, 20, 5 gives a frame of 802x625 at
    // (9, 10).
    return client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

xcb_window_t DesktopTest::activeWindow() const
{
    const auto windows = values(root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    // A missing property reads as an empty list and counts as no active window.
    return windows.empty() ? xcb_window_t(XCB_WINDOW_NONE) : windows.front();
}

MonitorLayoutRestorer::~MonitorLayoutRestorer()
{
    // One xrandr call sets both outputs; the second starts at x 1920, where the first one's width
    // ends.
    runTool(QStringLiteral("xrandr"),
        {QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"),
            QStringLiteral("lumaro-1920x1080"), QStringLiteral("--pos"), QStringLiteral("0x0"),
            QStringLiteral("--primary"), QStringLiteral("--output"), QStringLiteral("DUMMY1"),
            QStringLiteral("--mode"), QStringLiteral("lumaro-1280x1024"), QStringLiteral("--pos"),
            QStringLiteral("1920x0")});
}

}  // namespace lumaro
