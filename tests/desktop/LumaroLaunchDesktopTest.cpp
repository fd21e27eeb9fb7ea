#include "fakes/SilentXServer.h"
#include "support/AccessibleReader.h"
#include "support/DesktopTest.h"
#include "support/LumaroProcess.h"
#include "support/SettingsKeys.h"

#include "Settings/UserDefaults.h"

#include <QFileInfo>
#include <QProcess>

using namespace lumaro;
using lumaro::testing::SilentXServer;

namespace lumaro_launch_desktop_test {

const QString settingsTitle = QStringLiteral("Lumaro Settings");
const QString comeForward = QStringLiteral("Another launch asked this Lumaro to come forward.");
const QString noTrayNote
    = QStringLiteral("No tray was found on this desktop. Launching Lumaro again opens this window.");

// A run of the program to its end.
struct Run {
    int status = -1;
    QString output;
    QString errors;
};

// Runs the program with the arguments on the display, or with no display at all; none when it did not end by
// itself in time.
std::optional<Run> runOn(const std::optional<QString>& display, const QStringList& arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display)
        environment.insert(QStringLiteral("DISPLAY"), *display);
    else
        environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUMARO_BINARY), arguments);
    if (!process.waitForFinished(int(std::chrono::milliseconds(stateTimeout).count()))) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return Run {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError())};
}

// Launches of the real program as a user or a script makes them.
using LumaroLaunchDesktopTest = ProgramDesktopTest;

const QString noTrayRunning = QStringLiteral("No system tray is running");
const QString trayStarted = QStringLiteral("A tray started; the settings window stays closed.");
const QString noTrayStarted = QStringLiteral("No tray started within");

// The same on a desktop whose tray does not run.
class LumaroWithoutTrayDesktopTest : public ProgramDesktopTest {
protected:
    bool withTray() const override { return false; }

    // The settings window's tab as the settings file keeps it.
    std::optional<QString> storedTab() const
    {
        return JsonFileUserDefaults(
            QFileInfo(program.settingsFilePath()).path(), lumaro::testing::settingsDomain)
            .string(lumaro::testing::tabKey);
    }
};

}  // namespace lumaro_launch_desktop_test

using namespace lumaro_launch_desktop_test;

TEST_F(LumaroLaunchDesktopTest, HelpVersionAndARefusedOptionNeedNoDisplay)
{
    const auto help = runOn(std::nullopt, {QStringLiteral("--help")});
    ASSERT_TRUE(help);
    EXPECT_EQ(help->status, 0) << help->errors.toStdString();
    EXPECT_TRUE(help->output.startsWith(QStringLiteral("Usage: lumaro [options]\n")))
        << help->output.toStdString();
    EXPECT_TRUE(help->output.contains(QStringLiteral("--version"))) << help->output.toStdString();
    EXPECT_EQ(help->errors, QString());

    const auto version = runOn(std::nullopt, {QStringLiteral("--version")});
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 0) << version->errors.toStdString();
    EXPECT_TRUE(version->output.startsWith(QStringLiteral("Lumaro %1 ").arg(LUMARO_VERSION)))
        << version->output.toStdString();

    const auto refused = runOn(std::nullopt, {QStringLiteral("--frobnicate")});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 2);
    EXPECT_EQ(refused->output, QString());
    EXPECT_EQ(refused->errors,
        QStringLiteral("lumaro: unknown option '--frobnicate'\nTry 'lumaro --help' for more information.\n"));

    // A start needs the display the others did without.
    const auto started = runOn(std::nullopt);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->status, 1);
    EXPECT_TRUE(started->errors.contains(QStringLiteral("no X11 display"))) << started->errors.toStdString();
}

TEST_F(LumaroLaunchDesktopTest, AStartWithQtsOwnOptionsComesUpOnTheDisplayTheyName)
{
    // As an X session manager restores a session, on a display named on the command line alone.
    const QString display = qEnvironmentVariable("DISPLAY");
    program.setEnvironmentVariable(QStringLiteral("DISPLAY"), QString());
    ASSERT_NO_FATAL_FAILURE(startProgram({QStringLiteral("-session"), QStringLiteral("1012c0a8-1700000000"),
        QStringLiteral("-display"), display, QStringLiteral("-style"), QStringLiteral("Fusion")}));

    const RootPoint screen2Centre {2560, 512};
    press("ctrl+super+2");
    EXPECT_TRUE(waitUntil([&] { return pointerPosition() == screen2Centre; })) << program.log().toStdString();
    EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
}

TEST_F(LumaroLaunchDesktopTest, AServerThatTakesTheConnectionButNeverAnswersIsRefusedAsAMissingOneIs)
{
    SilentXServer silent;
    SilentXServer gone;
    ASSERT_FALSE(silent.display().isEmpty());
    ASSERT_FALSE(gone.display().isEmpty());
    gone.close();
    for (const SilentXServer* server : {&silent, &gone}) {
        SCOPED_TRACE(server == &silent ? "silent" : "gone");
        const auto started = runOn(server->display());
        ASSERT_TRUE(started) << "the start-up still waits";
        EXPECT_EQ(started->status, 1);
        EXPECT_TRUE(started->errors.endsWith(
            QStringLiteral("Lumaro cannot start: Cannot use the X display \"%1\": no X server answered\n")
                .arg(server->display())))
            << started->errors.toStdString();
    }
}

TEST_F(LumaroLaunchDesktopTest, OnlyAPlainSecondLaunchBringsTheRunningSettingsWindowForward)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_EQ(program.launchAgain({QStringLiteral("--help")}), 0);
    EXPECT_EQ(program.launchAgain({QStringLiteral("--version")}), 0);
    EXPECT_EQ(program.launchAgain({QStringLiteral("--frobnicate")}), 2);

    // The running program reads the requests in the order the launches sent them: had any of the ones
    // above asked, it would have been told before this one.
    EXPECT_EQ(program.launchAgain(), 0);
    EXPECT_TRUE(program.waitForLogLines(comeForward)) << program.log().toStdString();
    EXPECT_EQ(program.countLogLines(comeForward), 1) << program.log().toStdString();
    EXPECT_TRUE(waitUntil([&] { return shownWindow(settingsTitle).has_value(); }))
        << program.log().toStdString();
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == settingsTitle; }));
    // With a tray, the start itself opened nothing.
    EXPECT_EQ(program.countLogLines(QStringLiteral("No system tray is running")), 0)
        << program.log().toStdString();
}

TEST_F(LumaroWithoutTrayDesktopTest, ATrayThatComesUpAfterTheStartKeepsTheSettingsWindowClosed)
{
    ASSERT_TRUE(program.writePlainSetting(lumaro::testing::tabKey, QStringLiteral("screens")));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // The scenes exist and have found no tray; then the desktop's panel comes up, as at login.
    ASSERT_TRUE(program.waitForLogLines(noTrayRunning)) << program.log().toStdString();
    TestTray tray(connection(), screenNumber());
    ASSERT_TRUE(tray.start());

    EXPECT_TRUE(program.waitForLogLines(trayStarted)) << program.log().toStdString();
    EXPECT_FALSE(shownWindow(settingsTitle).has_value());
    EXPECT_EQ(storedTab(), QStringLiteral("screens"));
}

TEST_F(LumaroWithoutTrayDesktopTest, TheSettingsWindowOpensOnTheSettingsPageAndSaysHowToReachIt)
{
    AccessibleReader reader;
    ASSERT_TRUE(reader.isConnected());
    ASSERT_TRUE(program.writePlainSetting(lumaro::testing::tabKey, QStringLiteral("screens")));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Once the start has waited for a tray in vain.
    ASSERT_TRUE(program.waitForLogLines(noTrayStarted)) << program.log().toStdString();
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == settingsTitle; }))
        << program.log().toStdString();
    // Shown, not picked: the next window opens where the user left it.
    EXPECT_EQ(storedTab(), QStringLiteral("screens"));

    std::optional<AccessibleNode> note;
    EXPECT_TRUE(waitUntil([&] {
        const auto application = reader.application(program.processId());
        if (application)
            note = reader.find(*application, [&](const AccessibleNode& node) {
                return reader.name(node) == noTrayNote && reader.isShowing(node);
            });
        return note.has_value();
    })) << "the Settings page says nothing about the missing tray";

    // Closed, it comes back as the note says.
    ASSERT_TRUE(runTool(QStringLiteral("wmctrl"), {QStringLiteral("-c"), settingsTitle}));
    ASSERT_TRUE(waitUntil([&] { return !shownWindow(settingsTitle).has_value(); }));
    EXPECT_EQ(program.launchAgain(), 0);
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == settingsTitle; }))
        << program.log().toStdString();
    EXPECT_EQ(program.countLogLines(noTrayStarted), 1) << program.log().toStdString();
}
