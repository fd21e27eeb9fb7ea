/*
 * Runs the program under test as a child process and follows it through what it writes to its
 * standard error. A start first waits until no earlier instance holds its place, then launches the
 * program and waits for the log line that says its shortcuts are registered; with the log held,
 * that last wait moves to releaseLog(). log() gathers the output into m_log, from QProcess or from
 * the held pipe, and the waits and counts go through it. ProgramDesktopTest adds the tray and the
 * key presses around such a process.
 */
#include "LumaroProcess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

namespace lumaro {

namespace {

// QProcess waits in whole milliseconds.
constexpr int stateMilliseconds = int(std::chrono::milliseconds(stateTimeout).count());

const QString busName = QStringLiteral(LUMARO_APPLICATION_ID);
// Any number of shortcuts matches, 0 included, so this tells that registration is over, not how
// much of it succeeded.
const QRegularExpression registeredLine(
    QStringLiteral("com\\.velderan\\.pintrel\\.Hotkeys: Registered \\d+ global shortcuts"));

bool isBusNameTaken()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a connection to the bus, or when the query fails, the name counts as free.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(busName).value();
}

// Whether a lumaro still owns the selection on the X server that keeps it to one instance.
bool isInstanceSelectionOwned()
{
    // Each call opens a connection of its own and closes it on return; one that failed must be
    // disconnected too, which the deleter does.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return false;
    // For user id 1000 the name ends in "_INSTANCE_1000", so instances of different users do not
    // exclude each other here.
    const QByteArray name = QStringLiteral("%1_INSTANCE_%2").arg(busName).arg(::getuid()).toUtf8();
    const xcb_atom_t selection = X11Atoms(connection.get()).atom(name.toStdString());
    if (selection == XCB_ATOM_NONE)
        return false;
    const auto owner = xcbReply(xcb_get_selection_owner_reply(
        connection.get(), xcb_get_selection_owner(connection.get(), selection), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace

LumaroProcess::LumaroProcess()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program gets the directory settingsFilePath() points into, so the settings a test writes
    // are those it finds there.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configDirectory.path());
    // The shortcut log lines are how the tests see that the program is ready and what it handled.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.velderan.pintrel.*=true"));
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(QStringLiteral(LUMARO_BINARY));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // waitForReadyRead() watches the current read channel, and the log comes on standard error; on
    // the default channel waitForLog() would wait for standard output instead.
    m_process.setReadChannel(QProcess::StandardError);
}

LumaroProcess::~LumaroProcess()
{
    stop();
}

void LumaroProcess::setEnvironmentVariable(const QString& name, const QString& value)
{
    // QProcess hands over its environment when it starts the program, so a change reaches the next
    // start, not a running program.
    QProcessEnvironment environment = m_process.processEnvironment();
    environment.insert(name, value);
    m_process.setProcessEnvironment(environment);
}

QString LumaroProcess::settingsFilePath() const
{
    return QDir(m_configDirectory.path()).filePath(busName + QStringLiteral(".json"));
}

bool LumaroProcess::writeSetting(const QString& key, const QByteArray& jsonText)
{
    // The value is stored as an object with the JSON text in base64: the text true becomes
    // {"data": "dHJ1ZQ=="}.
    return writeSettings([&](QJsonObject& settings) {
        settings.insert(
            key, QJsonObject {{QStringLiteral("data"), QString::fromLatin1(jsonText.toBase64())}});
    });
}

bool LumaroProcess::writePlainSetting(const QString& key, const QJsonValue& value)
{
    return writeSettings([&](QJsonObject& settings) { settings.insert(key, value); });
}

bool LumaroProcess::writeSettings(const std::function<void(QJsonObject&)>& change)
{
    QFile file(settingsFilePath());
    QJsonObject settings;
    // The file is read first so that the other keys stay. A missing file, or one that holds no
    // JSON object, counts as empty settings.
    if (file.open(QIODevice::ReadOnly))
        settings = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    change(settings);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = QJsonDocument(settings).toJson();
    return file.write(bytes) == bytes.size();
}

std::optional<QString> LumaroProcess::start()
{
    if (!waitForNameReleased())
        return QStringLiteral("another lumaro still holds %1 on the session bus").arg(busName);
    return launch();
}

std::optional<QString> LumaroProcess::startWithSessionBusStopped()
{
    // Only the selection is checked, because asking for the bus name would mean waiting on a bus
    // that does not answer.
    if (!waitUntil([] { return !isInstanceSelectionOwned(); }))
        return QStringLiteral("another lumaro still holds its selection on the X server");
    return launch();
}

std::optional<QString> LumaroProcess::launch()
{
    // An earlier startWithLogHeld() may have left its pipe as the standard error; both it and the
    // redirection go, so that the output reaches QProcess again.
    m_heldLog.reset();
    m_process.setStandardErrorFile(QString());
    // The line an earlier run logged would otherwise end the wait for registration at once.
    m_log.clear();
    m_process.start();
    if (!m_process.waitForStarted())
        return QStringLiteral("cannot start %1: %2").arg(m_process.program(), m_process.errorString());
    return waitUntilRegistered();
}

std::optional<QString> LumaroProcess::startWithLogHeld()
{
    if (!waitForNameReleased())
        return QStringLiteral("another lumaro still holds %1 on the session bus").arg(busName);
    // The pipe has to exist, be full and have its reader before the program starts, or the program
    // would not stop at its first line.
    m_heldLog = std::make_unique<HeldLog>();
    if (!m_heldLog->isHolding())
        return QStringLiteral("cannot make a full pipe for the log");
    m_process.setStandardErrorFile(m_heldLog->path());
    m_log.clear();
    m_process.start();
    if (!m_process.waitForStarted())
        return QStringLiteral("cannot start %1: %2").arg(m_process.program(), m_process.errorString());
    // There is no wait for registration here: the program cannot log it until releaseLog().
    return std::nullopt;
}

std::optional<QString> LumaroProcess::releaseLog()
{
    if (!m_heldLog)
        return QStringLiteral("the log was not held");
    m_heldLog->release();
    return waitUntilRegistered();
}

std::optional<QString> LumaroProcess::waitUntilRegistered()
{
    const QDeadlineTimer deadline(stateTimeout);
    // The log is read before the state is checked, so a program that registered and ended soon
    // after still counts as registered if its line is in.
    while (!log().contains(registeredLine)) {
        if (m_process.state() != QProcess::Running)
            return QStringLiteral("lumaro ended before registering its shortcuts:\n%1").arg(m_log);
        if (deadline.hasExpired())
            return QStringLiteral("lumaro registered no shortcuts in time:\n%1").arg(m_log);
        waitForLog();
    }
    return std::nullopt;
}

void LumaroProcess::waitForLog()
{
    // A held log bypasses QProcess, so its pipe is polled directly. Either wait lasts 50 ms at
    // most, which lets the calling loops look at their deadline and the process again.
    if (m_heldLog)
        m_heldLog->waitForOutput(std::chrono::milliseconds(50));
    else
        m_process.waitForReadyRead(50);
}

void LumaroProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(stateMilliseconds)) {
        m_process.kill();
        m_process.waitForFinished();
    }
    // What the program wrote while ending is gathered after it has ended, so tests can still read
    // it.
    log();
    waitForNameReleased();
}

std::optional<int> LumaroProcess::launchAgain(const QStringList& arguments)
{
    // The second instance gets the same environment and so the same settings directory. No value
    // means that it did not start, did not end in time or crashed.
    QProcess second;
    second.setProcessEnvironment(m_process.processEnvironment());
    second.start(m_process.program(), arguments);
    if (!second.waitForFinished(stateMilliseconds)) {
        second.kill();
        second.waitForFinished();
        return std::nullopt;
    }
    return second.exitStatus() == QProcess::NormalExit ? std::optional(second.exitCode()) : std::nullopt;
}

std::optional<int> LumaroProcess::waitForExit()
{
    // waitForFinished() returns false for a process that has already ended, so the state is asked
    // first.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(stateMilliseconds))
        return std::nullopt;
    log();
    waitForNameReleased();
    if (m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

std::optional<int> LumaroProcess::terminate(int signalNumber)
{
    if (m_process.state() == QProcess::NotRunning)
        return std::nullopt;
    ::kill(pid_t(m_process.processId()), signalNumber);
    const bool ended = m_process.waitForFinished(stateMilliseconds);
    // A program killed by the signal itself counts as crashed and gives no status; a number means
    // that it handled the signal and exited. The result is taken before stop(), which kills a
    // program that did not end.
    const bool exited = ended && m_process.exitStatus() == QProcess::NormalExit;
    const int status = m_process.exitCode();
    stop();
    return exited ? std::optional(status) : std::nullopt;
}

QString LumaroProcess::log()
{
    // Reads what the program has written by now, whether or not the event loop ran since.
    if (m_heldLog) {
        m_log += QString::fromLocal8Bit(m_heldLog->read());
        return m_log;
    }
    // Each pass takes in what the pipe holds at that moment, without waiting, until nothing new
    // comes.
    while (m_process.waitForReadyRead(0)) { }
    m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
    return m_log;
}

int LumaroProcess::countLogLines(const QString& text)
{
    // The whole log since the start is searched, and a line that contains the text twice counts
    // once.
    const QStringList lines = log().split(u'\n');
    return static_cast<int>(
        std::ranges::count_if(lines, [&](const QString& line) { return line.contains(text); }));
}

bool LumaroProcess::waitForLogLines(const QString& text, int count)
{
    const QDeadlineTimer deadline(stateTimeout);
    while (countLogLines(text) < count) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            return countLogLines(text) >= count;
        waitForLog();
    }
    return true;
}

bool LumaroProcess::waitForNameReleased()
{
    // The bus frees the name of an ended process on its own time, not when the process is reaped.
    return waitUntil([] { return !isBusNameTaken() && !isInstanceSelectionOwned(); });
}

void ProgramDesktopTest::SetUp()
{
    DesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    m_tray = std::make_unique<TestTray>(connection(), screenNumber());
    // The tray is settled before the test body can start the program, which therefore finds it
    // present or absent from the beginning.
    ASSERT_TRUE(withTray() ? m_tray->start() : m_tray->stop());
}

void ProgramDesktopTest::startProgram(const QStringList& arguments)
{
    program.setArguments(arguments);
    const auto failure = program.start();
    // A failed assertion returns from this function alone; a test that must not go on has to check
    // HasFatalFailure() after the call. The same holds for press().
    ASSERT_FALSE(failure) << failure->toStdString();
}

void ProgramDesktopTest::press(const char* keys)
{
    // This returns when xdotool has ended, which does not mean that the program has handled the
    // keys; a test waits for its log line or another effect.
    ASSERT_TRUE(runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(keys)}));
}

}  // namespace lumaro
