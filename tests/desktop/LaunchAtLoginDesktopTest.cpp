/*
 * Takes the login entry through the real desktop tools: a controller writes the autostart file,
 * desktop-file-validate checks it and gio starts the program from it. Whether Lumaro runs is
 * judged by the owner of its session bus name, which also yields the process to end afterwards.
 * The first fixture keeps its entry in a temporary folder. The last test uses the program's own
 * fixture, places an entry first, then starts the program and waits for the file to change.
 */
#include "Platform/Localizer.h"
#include "Settings/LaunchAtLoginController.h"
#include "Settings/SystemLaunchAtLoginService.h"
#include "support/DesktopTest.h"
#include "support/LumaroProcess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

using namespace lumaro;

namespace {

const QString busName = QStringLiteral(LUMARO_APPLICATION_ID);

std::optional<uint> busNameOwnerProcess()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.interface()->isServiceRegistered(busName).value())
        return std::nullopt;
    const auto pid = bus.interface()->servicePid(busName);
    // The owner may leave the bus between the two calls; the process id is then invalid and counts
    // as no owner.
    return pid.isValid() ? std::optional<uint>(pid.value()) : std::nullopt;
}

class LaunchAtLoginDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // preparation would go on.
        if (IsSkipped())
            return;
        ASSERT_TRUE(home.isValid());
        // A program folder whose name needs quoting and escaping in the Exec line. GLib checks the
        // program before it expands "%%", so a '%' in the path is left to the unit tests' table.
        programDirectory = home.path() + QStringLiteral("/Lumaro $HOME \"quoted\" `tick` it's \\ (1)");
        ASSERT_TRUE(QDir().mkpath(programDirectory));
        // A link lets the entry name the awkward path while the built program is what runs.
        ASSERT_TRUE(QFile::link(QStringLiteral(LUMARO_BINARY), programDirectory + QStringLiteral("/lumaro")));
    }

    void TearDown() override
    {
        // gio started the program, so it is no child of this test, and its bus name is the way to
        // find its process.
        if (const auto pid = busNameOwnerProcess())
            ::kill(static_cast<pid_t>(*pid), SIGTERM);
        // Waits for the name to be released, so that the next test does not take this process for
        // its own.
        EXPECT_TRUE(waitUntil([] { return !busNameOwnerProcess(); })) << "the launched lumaro did not end";
    }

    // Each call builds an equal entry for the same file. The folder is "autostart" under the
    // "config" folder that the launch below sets as XDG_CONFIG_HOME.
    AutostartEntry entry() const
    {
        return AutostartEntry(home.path() + QStringLiteral("/config/autostart"),
            SystemLaunchAtLoginService::entryFileName(busName), programDirectory + QStringLiteral("/lumaro"));
    }

    // Removed together with the fixture, which is after TearDown has ended the program.
    QTemporaryDir home;
    QString programDirectory;
    // A fixed language, because a test below looks for English words in the error message.
    const Localizer localizer {QLocale(QStringLiteral("en_US"))};
};

}  // namespace

TEST_F(LaunchAtLoginDesktopTest, TheEntryIsValidAndItsExecLineStartsLumaro)
{
    LaunchAtLoginController controller(std::make_unique<SystemLaunchAtLoginService>(
        entry(), [this]() -> const Localizer& { return localizer; }));
    ASSERT_EQ(controller.status(), LaunchAtLoginStatus::disabled);
    controller.setEnabled(true);
    ASSERT_EQ(controller.status(), LaunchAtLoginStatus::enabled) << controller.errorMessage()->toStdString();

    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry().filePath()});
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    // The validator can succeed and still print warnings, so the output has to be empty as well.
    EXPECT_TRUE(validate.readAllStandardOutput().trimmed().isEmpty());

    // GLib's own desktop-entry parser runs the Exec line.
    // A lumaro of an earlier test lets go of its name on the bus's own time.
    ASSERT_TRUE(waitUntil([] { return !busNameOwnerProcess(); })) << "another lumaro is running";
    QProcess launch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the launched program's configuration at the temporary folder.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    launch.setProcessEnvironment(environment);
    launch.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry().filePath()});
    ASSERT_TRUE(launch.waitForFinished());
    EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    // gio may finish before the program has taken its name on the bus, so the name is waited for.
    EXPECT_TRUE(waitUntil([] { return busNameOwnerProcess().has_value(); }));

    controller.setEnabled(false);
    EXPECT_EQ(controller.status(), LaunchAtLoginStatus::disabled);
    EXPECT_FALSE(QFile::exists(entry().filePath()));
}

TEST_F(LaunchAtLoginDesktopTest, SomeoneElsesEntryIsReportedUnavailableAndLeftUntouched)
{
    // A well-formed entry whose Exec line starts some other program.
    const QByteArray foreign = "[Desktop Entry]\nType=Application\nName=Other\nExec=other --flag\n";
    QDir().mkpath(entry().directory());
    QFile file(entry().filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(foreign);
    file.close();

    LaunchAtLoginController controller(std::make_unique<SystemLaunchAtLoginService>(
        entry(), [this]() -> const Localizer& { return localizer; }));
    EXPECT_EQ(controller.status(), LaunchAtLoginStatus::unavailable);
    // Enabling must refuse to overwrite the file: the status stays unavailable and the bytes read
    // back below must be the same.
    controller.setEnabled(true);
    EXPECT_EQ(controller.status(), LaunchAtLoginStatus::unavailable);
    ASSERT_TRUE(controller.errorMessage());
    EXPECT_TRUE(controller.errorMessage()->contains(QStringLiteral("belongs to another program")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), foreign);
}

// The real program with an entry of ours left by a copy that has since moved (an older folder name), switched
// off in the desktop's startup settings: once it is up, the entry starts it, and is still switched off.
using LaunchAtLoginFollowDesktopTest = ProgramDesktopTest;

TEST_F(LaunchAtLoginFollowDesktopTest, AnEntryLeftByAMovedCopyStartsTheRunningProgram)
{
    // The "autostart" folder next to the program's settings file, so the entry must be in place
    // before the program starts.
    const QString directory
        = QFileInfo(program.settingsFilePath()).absolutePath() + QStringLiteral("/autostart");
    const AutostartEntry left(directory, QStringLiteral("com.velderan.lumaro.desktop"),
        QStringLiteral("/opt/Lumaro-0.1.0-Linux/bin/lumaro"));
    ASSERT_TRUE(left.write().ok());
    QFile file(left.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray switchedOff
        = file.readAll().replace("X-GNOME-Autostart-enabled=true", "X-GNOME-Autostart-enabled=false");
    file.close();
    // Reading left the position at the end of the file, so writing on from there would append a
    // second copy. Reopening with Truncate replaces the content.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(switchedOff);
    file.close();

    // A fatal failure inside startProgram() returns only from that function; this wrapper ends the
    // test too.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Links are resolved because the entry is expected to hold the program's real path.
    const QString running = QFileInfo(QStringLiteral(LUMARO_BINARY)).canonicalFilePath();
    // The expected text is the switched-off entry with only the path exchanged, so it still says
    // "enabled=false" and a program that switched the entry on again would fail. The path is
    // quoted for Exec first and escaped as a value second, to match how it stands in the file.
    const QString followed = QString::fromUtf8(switchedOff)
                                 .replace(AutostartEntry::escapeValue(AutostartEntry::quoteExecArgument(
                                              QStringLiteral("/opt/Lumaro-0.1.0-Linux/bin/lumaro"))),
                                     AutostartEntry::escapeValue(AutostartEntry::quoteExecArgument(running)));
    // The shortcuts work before the rest of the program is set up, the login entry among it.
    const auto entryText = [&] {
        // Opened anew on each poll to see the latest content. A file that cannot be opened gives
        // an empty text, which never equals the expected one, so the wait goes on.
        QFile entry(left.filePath());
        return entry.open(QIODevice::ReadOnly) ? QString::fromUtf8(entry.readAll()) : QString();
    };
    EXPECT_TRUE(waitUntil([&] { return entryText() == followed; }))
        << entryText().toStdString() << program.log().toStdString();
}
