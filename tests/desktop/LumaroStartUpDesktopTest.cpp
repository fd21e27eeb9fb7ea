/*
 * Runs the real program through start-ups that could stall or go astray, with silent buses, a
 * settings path it cannot use, a running instance or a panel arriving midway, and then judges it
 * by log lines, exit status, pointer, windows and files. The fixture's `program` is the process
 * under test, so its environment and working directory are set before it is started. Most
 * obstacles are named locals, which keeps them in place until their scope ends, past the checks
 * and any `terminate()`. Starting calls come in two forms: `startProgram()` reports through fatal
 * assertions, while the `startWith...` calls return a failure text or nothing.
 */
#include "fakes/ListeningSocket.h"
#include "support/BusMessages.h"
#include "support/BusStopped.h"
#include "support/DesktopTest.h"
#include "support/LumaroProcess.h"
#include "support/TestApp.h"
#include "support/TestWindow.h"
#include "support/TrayMenu.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace lumaro;
using lumaro::testing::authenticationAccepted;
using lumaro::testing::externalAuthentication;
using lumaro::testing::ListeningSocket;

// Start-ups that something would hold up: the program comes up all the same, says what it left out, and
// SIGTERM ends it.
using LumaroStartUpDesktopTest = ProgramDesktopTest;

TEST_F(LumaroStartUpDesktopTest, AHungAccessibilityBusLeavesOutOnlyQtsOwnBridge)
{
    const BusStopped hung(BusStopped::Bus::accessibility);
    ASSERT_TRUE(hung.stopped());

    // A fatal assertion inside a helper only returns from that helper, so the wrapper is what ends
    // the test when the start fails.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Counted without waiting, so the line has to be in the log by the time the start returns; the
    // focus line below may come later and is waited for.
    EXPECT_EQ(program.countLogLines(QStringLiteral("The accessibility bus does not answer")), 1)
        << program.log().toStdString();
    EXPECT_TRUE(program.waitForLogLines(QStringLiteral("Focus announcements are not followed")))
        << program.log().toStdString();
    EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
}

TEST_F(LumaroStartUpDesktopTest, AHungSessionBusHoldsUpNeitherTheShortcutsNorAJump)
{
    const RootPoint screen2Centre {2560, 512};
    // Parks the pointer away from the target first. A pointer already at the centre of screen 2
    // would satisfy the wait below without any jump.
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("100")}));
    const BusStopped hung(BusStopped::Bus::session);
    ASSERT_TRUE(hung.stopped());

    const auto failure = program.startWithSessionBusStopped();
    ASSERT_FALSE(failure) << failure->toStdString();
    EXPECT_EQ(program.countLogLines(QStringLiteral("The session bus does not answer")), 1)
        << program.log().toStdString();
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+super+2")}));
    EXPECT_TRUE(waitUntil([&] { return pointerPosition() == screen2Centre; })) << program.log().toStdString();
}

TEST_F(LumaroStartUpDesktopTest, ASessionBusOverTcpThatNeverAnswersHoldsNothingUp)
{
    // The kernel completes connections to a listening socket by itself, so connecting succeeds and
    // only the answer never comes. No conversation is started on it here, unlike in the tests
    // where the listener authenticates.
    const ListeningSocket hung {ListeningSocket::Loopback {}};
    ASSERT_TRUE(hung.isListening());
    program.setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("tcp:host=127.0.0.1,port=%1").arg(hung.port()));

    const auto failure = program.startWithSessionBusStopped();
    ASSERT_FALSE(failure) << failure->toStdString();
    EXPECT_EQ(program.countLogLines(QStringLiteral("The session bus does not answer")), 1)
        << program.log().toStdString();
    EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
}

// A listener that takes the authentication and then answers nothing, as one in front of a bus process that
// hangs: the bus is left out as one that answers nothing at all, and a later launch reaches the running
// program through the X server.
TEST_F(LumaroStartUpDesktopTest, ASessionBusThatOnlyAuthenticatesHoldsUpNeitherTheShortcutsNorALaterLaunch)
{
    // Declared before the sockets, so it is destroyed after them and the folder outlasts the Unix
    // socket inside it.
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("bus"));
    const ListeningSocket unixBus(path);
    const ListeningSocket tcpBus {ListeningSocket::Loopback {}};
    ASSERT_TRUE(unixBus.isListening());
    ASSERT_TRUE(tcpBus.isListening());
    // The same scenario runs over a Unix socket and over TCP. The pairs hold pointers, so both
    // sockets stay owned by the test across the passes.
    for (const auto& [bus, address] : {std::pair {&unixBus, QStringLiteral("unix:path=") + path},
             std::pair {&tcpBus, QStringLiteral("tcp:host=127.0.0.1,port=%1").arg(tcpBus.port())}}) {
        SCOPED_TRACE(address.toStdString());
        // The script has a single exchange, the authentication and its acceptance. The connection
        // is then held open, because closing it would tell the client at once that the bus is gone
        // instead of leaving it waiting.
        const auto listener = bus->converse(
            {{externalAuthentication, authenticationAccepted}}, ListeningSocket::Ending::hold);
        program.setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);

        const auto failure = program.startWithSessionBusStopped();
        ASSERT_FALSE(failure) << failure->toStdString();
        // One line is expected in the second pass too, so the count relies on each start beginning
        // with a fresh log.
        EXPECT_EQ(program.countLogLines(QStringLiteral("The session bus does not answer")), 1)
            << program.log().toStdString();
        EXPECT_EQ(program.launchAgain(), 0);
        EXPECT_TRUE(waitUntil([] { return shownWindow(QStringLiteral("Lumaro Settings")).has_value(); }))
            << program.log().toStdString();
        // Besides checking the exit, this frees `program` for the next pass, which starts it again
        // with the other address.
        EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
    }
}

TEST_F(LumaroStartUpDesktopTest, AnAccessibilityBusThatOnlyAuthenticatesLeavesOutOnlyQtsOwnBridge)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("bus"));
    const ListeningSocket bus(path);
    ASSERT_TRUE(bus.isListening());
    const auto listener
        = bus.converse({{externalAuthentication, authenticationAccepted}}, ListeningSocket::Ending::hold);
    // Only the accessibility bus is redirected to the silent listener; the session bus address is
    // left as it was.
    program.setEnvironmentVariable(QStringLiteral("AT_SPI_BUS_ADDRESS"), QStringLiteral("unix:path=") + path);

    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_EQ(program.countLogLines(QStringLiteral("The accessibility bus does not answer")), 1)
        << program.log().toStdString();
    EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
}

TEST_F(LumaroStartUpDesktopTest, ASettingsPathThatIsAFifoIsNeitherWaitedOnNorReplaced)
{
    const QString path = program.settingsFilePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Opening a FIFO for reading normally blocks until a writer opens it, and nothing here writes,
    // so a plain open would hang the start. `mkfifo` also fails if the path exists, so 0 shows
    // that no settings file was there before.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_EQ(program.countLogLines(QStringLiteral("it is left untouched")), 1)
        << program.log().toStdString();
    // It ends without its settings, and says so in its status too.
    EXPECT_EQ(program.terminate(), 1) << program.log().toStdString();
    EXPECT_EQ(program.countLogLines(QStringLiteral("Lumaro quits without its latest settings")), 1)
        << program.log().toStdString();

    // Checked after the exit, so a replacement during the final save would be noticed as well.
    // `stat` reads the type without opening the FIFO, which could block the test itself.
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A closed terminal or the end of a session: the program quits as on SIGTERM, through its own exit, which
// writes what is left of its settings, instead of dying of the signal.
TEST_F(LumaroStartUpDesktopTest, AHangUpEndsTheProgramAsTermDoes)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_EQ(program.terminate(SIGHUP), 0) << program.log().toStdString();
}

TEST_F(LumaroStartUpDesktopTest, AStartRemovesTheTemporaryFileOfAWriteThatWasKilledHalfWay)
{
    // The name is the full settings path plus a suffix, so the leftover lies in the same folder as
    // the settings file.
    const QString leftover = program.settingsFilePath() + QStringLiteral(".tmp-1x2y3z");
    QFile file(leftover);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"language\": ");
    file.close();

    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_FALSE(QFileInfo::exists(leftover)) << program.log().toStdString();
}

TEST_F(LumaroStartUpDesktopTest, SettingsGoOnlyToAFolderNamedByAFullPath)
{
    // In the first case the relative folder is passed over for `.config` under the home, so the
    // file appears there and no warning is logged. In the second there is nothing to fall back on:
    // one warning, and no file.
    const struct {
        const char* name;
        bool withHome;
    } cases[] = {{"a relative XDG_CONFIG_HOME", true}, {"no home either", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir workingDirectory;
        QTemporaryDir home;
        // A fresh, empty working directory exposes a relative path that was used after all: it
        // would leave a `config` entry here, and the emptiness check below would fail.
        program.setWorkingDirectory(workingDirectory.path());
        program.setEnvironmentVariable(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("config"));
        program.setEnvironmentVariable(QStringLiteral("HOME"), c.withHome ? home.path() : QString());

        ASSERT_NO_FATAL_FAILURE(startProgram());
        EXPECT_EQ(program.countLogLines(QStringLiteral("Lumaro has no folder for its settings")),
            c.withHome ? 0 : 1)
            << program.log().toStdString();
        // Ending the program comes before the file checks, so they also cover what it writes on
        // exit. Having no folder still gives status 0, unlike the FIFO case, which ends with 1.
        EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
        EXPECT_TRUE(QDir(workingDirectory.path()).isEmpty());
        EXPECT_EQ(QFileInfo::exists(home.filePath(
                      QStringLiteral(".config/") + QFileInfo(program.settingsFilePath()).fileName())),
            c.withHome);
    }
}

TEST_F(LumaroStartUpDesktopTest, ASecondLaunchOnTheSameDisplayLeavesWhateverItsSessionBus)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // With its own configuration folder and a bus address that leads nowhere, the second process
    // cannot find the first through either of them. It still inherits the display from the test's
    // environment.
    QTemporaryDir configDirectory;
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configDirectory.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("unix:path=/nonexistent/other-session-bus"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(LUMARO_BINARY), QStringList());
    ASSERT_TRUE(second.waitForFinished(15000)) << "the second launch kept running";
    second.kill();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("Lumaro is already running in this session."));
}

TEST_F(LumaroStartUpDesktopTest, APanelThatReservesItsEdgeWhileTheProgramStartsIsKeptClearByTheFirstMaximize)
{
    TestApp app(QStringLiteral("Start-up panel"), RootRect {200, 150, 400, 300});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(waitUntil([&] { return activeWindow() == app.window(); }));
    // Holding the log stops the program at its first line, which opens a gap in the middle of the
    // start where the panel can be added.
    const auto held = program.startWithLogHeld();
    ASSERT_FALSE(held) << held->toStdString();
    // The program stores the displays as soon as it has read them, and stops at its first log line.
    ASSERT_TRUE(waitUntil([&] {
        QFile settings(program.settingsFilePath());
        return settings.open(QIODevice::ReadOnly) && settings.readAll().contains("displayPreferences");
    })) << "the program did not read the displays before its first log line";

    // A 40-pixel panel along the top of the first monitor, as the desktop's panel comes at login.
    TestWindow panel("_NET_WM_WINDOW_TYPE_DOCK", 0, 0, 1920, 40);
    // Twelve values in the order of `_NET_WM_STRUT_PARTIAL`: the third reserves 40 pixels at the
    // top, and the ninth and tenth give its span, x 0 to 1919 inclusive, which is the full 1920
    // pixels.
    panel.reserve({0, 0, 40, 0, 0, 0, 0, 0, 0, 1919, 0, 0});
    ASSERT_TRUE(panel.show());
    // The second work area value is its top edge, so 40 means that the window manager has taken
    // the panel into account. Releasing the log earlier could let the program finish starting
    // before the change.
    ASSERT_TRUE(waitUntil([&] {
        const auto workArea = values(root(), "_NET_WORKAREA", XCB_ATOM_CARDINAL);
        return workArea.size() >= 4 && workArea[1] == 40;
    }));
    const auto released = program.releaseLog();
    ASSERT_FALSE(released) << released->toStdString();
    // Pressed once the program is up, its icon in the tray, as a user would: a chord that comes while the
    // program still starts may be served before a change it was told of meanwhile.
    AccessibleReader reader;
    const TrayMenu tray(connection(), root(), reader);
    ASSERT_TRUE(waitUntil([&] { return tray.embeddedIcon().has_value(); }));

    press("alt+super+w");
    ASSERT_TRUE(program.waitForLogLines(QStringLiteral("Window control result: ")))
        << program.log().toStdString();
    // The top edge sits below the panel and the height is 1080 - 40 = 1040. A program still using
    // the displays as first read would fill the monitor from y = 0.
    EXPECT_EQ(rootOuterFrame(app.window()), QRect(0, 40, 1920, 1040));
}
