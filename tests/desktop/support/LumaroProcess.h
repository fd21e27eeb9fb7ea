#pragma once

#include "DesktopTest.h"
#include "HeldLog.h"
#include "TestTray.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>

namespace lumaro {

// The real lumaro program as a child process on the test desktop, with a settings directory of its own
// (XDG_CONFIG_HOME) that lives as long as this object. The program claims a session-bus name, so a run
// is always stopped (at the latest by the destructor) and the name awaited free before the next start.
class LumaroProcess {
public:
    LumaroProcess();
    ~LumaroProcess();
    LumaroProcess(const LumaroProcess&) = delete;
    LumaroProcess& operator=(const LumaroProcess&) = delete;

    // Where the program reads and writes its settings file.
    QString settingsFilePath() const;
    // Stores a structured setting as the program does: JSON text in a {"data": base64} value.
    bool writeSetting(const QString& key, const QByteArray& jsonText);

    // Stores a boolean or text setting as the program does: a plain JSON value.
    bool writePlainSetting(const QString& key, const QJsonValue& value);

    // Launch arguments of the next start.
    void setArguments(const QStringList& arguments) { m_process.setArguments(arguments); }
    // A variable of the environment of the next start (LC_ALL, for the program's system language).
    void setEnvironmentVariable(const QString& name, const QString& value);
    // The working folder of the next start.
    void setWorkingDirectory(const QString& directory) { m_process.setWorkingDirectory(directory); }
    // Starts the program and waits until it has registered its global shortcuts. On failure the
    // returned text says why, with the program's log.
    std::optional<QString> start();
    // The same while the test has stopped the session bus (BusStopped): only the X server is asked whether
    // another lumaro still runs, as the bus would answer nothing.
    std::optional<QString> startWithSessionBusStopped();
    // Starts the program with its log held (HeldLog.h): it stops at the first line it writes, once it has
    // read the settings and the displays, before it registers its global shortcuts. On failure the returned
    // text says why.
    std::optional<QString> startWithLogHeld();
    // Lets a program started with its log held go on, and waits until it has registered its global shortcuts.
    std::optional<QString> releaseLog();
    // SIGTERM, reap, and wait until the session-bus name is free again.
    void stop();
    // The signal (SIGTERM unless told) and the exit status, or none when the program did not end by itself in
    // time (it is then killed) or the signal ended it.
    std::optional<int> terminate(int signalNumber = SIGTERM);

    // Runs the program a second time with the same settings and display and the given arguments, to its
    // end: its exit status, or none when it did not end in time.
    std::optional<int> launchAgain(const QStringList& arguments = {});

    qint64 processId() const { return m_process.processId(); }
    // The exit status once the program has ended by itself; none while it still runs after a while, or
    // when it crashed.
    std::optional<int> waitForExit();

    // Everything the program wrote to stderr so far.
    QString log();
    // Lines of the log that contain `text`.
    int countLogLines(const QString& text);
    // Waits until the log has at least `count` lines that contain `text`.
    bool waitForLogLines(const QString& text, int count = 1);

private:
    std::optional<QString> launch();
    std::optional<QString> waitUntilRegistered();
    // Waits a moment for more of the log.
    void waitForLog();
    bool waitForNameReleased();
    bool writeSettings(const std::function<void(QJsonObject&)>& change);

    QTemporaryDir m_configDirectory;
    QProcess m_process;
    QString m_log;
    // Where the log of the run comes from when it was started held.
    std::unique_ptr<HeldLog> m_heldLog;
};

// A desktop test of the real program, which is stopped when the test ends. The test desktop's system tray
// runs, as on a user's desktop, so the program docks its icon and starts without a window; a fixture that
// answers false to withTray() starts it on a desktop without a tray.
class ProgramDesktopTest : public DesktopTest {
protected:
    void SetUp() override;
    void TearDown() override { program.stop(); }
    virtual bool withTray() const { return true; }

    // Starts the program with the launch arguments; a fatal failure, with the program's log, when it does
    // not come up.
    void startProgram(const QStringList& arguments = {});
    // Presses keys as the user does, with xdotool's names: "ctrl+super+2".
    static void press(const char* keys);

    LumaroProcess program;

private:
    std::unique_ptr<TestTray> m_tray;
};

}  // namespace lumaro
