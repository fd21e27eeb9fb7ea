#include "App/CommandLine.h"
#include "App/LumaroApp.h"
#include "Models/BundleInfo.h"
#include "Models/DistributionConfiguration.h"
#include "Platform/AtSpi/QtAccessibilityBridgeGuard.h"
#include "Platform/AtomicFile.h"
#include "Platform/DBus/SessionBusGuard.h"
#include "Platform/Localizer.h"
#include "Platform/Process/TerminationSignals.h"
#include "Platform/X11/SingleInstance.h"
#include "Platform/Xdg/XdgBaseDirectory.h"
#include "Services/Updates/UpdateInstallation.h"
#include "Settings/DistributionPreferencesMigrator.h"
#include "Settings/InMemoryUserDefaults.h"
#include "Settings/UserDefaults.h"

#include <QApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>

using namespace lumaro;

namespace {

const QString previousDomain = QStringLiteral("com.velderan.pintrel");

int fail(const QString& message)
{
    std::fprintf(stderr, "Lumaro cannot start: %s\n", qUtf8Printable(message));
    return 1;
}

struct OpenedConnections {
    std::optional<LumaroApp::Connections> connections;
    QString error;
};

OpenedConnections openConnections(LumaroApp::Connections::Made made)
{
    OpenedConnections opened;
    opened.connections = LumaroApp::Connections::open(std::move(made), &opened.error);
    return opened;
}

// The settings file in the user's configuration folder; without a home to find one in, settings that last
// until Lumaro quits, rather than a file at the root of the file system.
std::unique_ptr<UserDefaults> openUserDefaults(const QString& domain)
{
    if (const auto directory = XdgBaseDirectory::configHome()) {
        auto defaults = std::make_unique<JsonFileUserDefaults>(*directory, domain);
        // One Lumaro runs, so no write of its settings is under way: a temporary file beside them is what a
        // process ended in the middle of one left.
        AtomicFile::removeLeftovers(defaults->filePath());
        return defaults;
    }
    qWarning(
        "Neither XDG_CONFIG_HOME nor HOME is a full path, so Lumaro has no folder for its settings: they "
        "are kept until it quits.");
    return std::make_unique<InMemoryUserDefaults>(domain);
}

QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Help, the version and a command line that makes no sense are answered before anything starts and without a
// display (the updater asks a freshly unpacked program for its version); none when the program is to run.
std::optional<int> answerWithoutRunning(const CommandLine& commandLine)
{
    switch (commandLine.request()) {
    case CommandLine::Request::help:
        std::fputs(qUtf8Printable(commandLine.usage(Localizer())), stdout);
        return 0;
    case CommandLine::Request::version:
        std::printf("%s\n",
            qUtf8Printable(UpdateInstallation::versionLine(
                QStringLiteral(LUMARO_VERSION), QStringLiteral(LUMARO_BUILD_NUMBER).toLongLong())));
        return 0;
    case CommandLine::Request::invalid:
        std::fputs(qUtf8Printable(commandLine.error(Localizer())), stderr);
        return CommandLine::usageErrorStatus;
    case CommandLine::Request::run: break;
    }
    return std::nullopt;
}

// Global shortcuts, pointer warps and the window list all need an X server: why there is none to use, if so.
std::optional<QString> missingX11Display(const CommandLine& commandLine)
{
    // Qt's -display names the X server of every connection of the program, not only of Qt's own.
    if (const auto& display = commandLine.display())
        qputenv("DISPLAY", display->toLocal8Bit());
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        ? QStringLiteral("no X11 display (DISPLAY is not set).")
        : QStringLiteral("this is a Wayland session without X11; Lumaro needs an X11 session.");
}

// A second launch hands over to the running Lumaro on one X connection, before it builds anything: the exit
// status when this launch ends here.
std::optional<int> endsAtTheClaim(SingleInstance& instance, SingleInstance::Claim claim)
{
    switch (claim) {
    case SingleInstance::Claim::alreadyRunning:
        std::fprintf(stderr, "Lumaro is already running in this session.\n");
        return 0;
    case SingleInstance::Claim::noServer: return fail(instance.serverError());
    case SingleInstance::Claim::noDisplay:
        qWarning("The X server keeps no record of this Lumaro: a second Lumaro on this display would not be "
                 "noticed.");
        break;
    case SingleInstance::Claim::claimed: break;
    }
    return std::nullopt;
}

void reportSilentBuses(
    const SessionBusGuard& sessionBus, const QtAccessibilityBridgeGuard& accessibilityBridge)
{
    if (sessionBus.keepsBusOff()) {
        qWarning(
            "The session bus does not answer; Lumaro starts without it: the accessibility permission reads "
            "as not granted and the desktop's colour scheme is not followed.");
    }
    if (accessibilityBridge.keepsBridgeOff()) {
        qWarning("The accessibility bus does not answer; Lumaro starts without showing its own windows to "
                 "assistive technologies.");
    }
}

void setUpApplication(QApplication& application, TerminationSignals& terminationSignals)
{
    QApplication::setApplicationName(QStringLiteral("Lumaro"));
    QApplication::setApplicationVersion(QStringLiteral(LUMARO_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    // Our own light and dark palettes are made for Fusion, whatever the desktop's style.
    QApplication::setStyle(QStringLiteral("Fusion"));
    terminationSignals.startNotifying();
    QObject::connect(
        &terminationSignals, &TerminationSignals::terminationRequested, &application, &QApplication::quit);
}

// The settings, with the previous product's merged in once.
std::unique_ptr<UserDefaults> openSettings(const BundleInfo& bundle)
{
    const QString domain = bundle.identifier.value_or(QString());
    std::unique_ptr<UserDefaults> defaults = openUserDefaults(domain);
    if (bundle.identifier == QStringLiteral("com.velderan.lumaro"))
        DistributionPreferencesMigrator::migrateDirectPreferences(*defaults, previousDomain, domain);
    return defaults;
}

// After the event loop: says when the latest settings could not be written, which makes the exit a failure,
// and starts the updated program when an update asked for it.
int finishExit(int status, const UserDefaults& defaults, LumaroApp& app, SingleInstance& instance)
{
    if (const auto unsaved = defaults.writeError()) {
        std::fprintf(stderr, "Lumaro quits without its latest settings: %s could not be written (%s).\n",
            qUtf8Printable(unsaved->filePath), qUtf8Printable(unsaved->detail));
        status = EXIT_FAILURE;
    }
    if (const auto& program = app.relaunchProgram()) {
        instance.release();
        if (!QProcess::startDetached(*program, {}))
            return fail(QStringLiteral("the updated program %1 could not be started.").arg(*program));
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine commandLine = CommandLine::parse(argumentList(argc, argv));
    if (const auto status = answerWithoutRunning(commandLine))
        return *status;
    // Debug lines stay back unless asked for through QT_LOGGING_RULES, which overrides this, as a system
    // log keeps debug messages back: the shortcut handler logs one on every press, ahead of the warp.
    QLoggingCategory::setFilterRules(QStringLiteral("com.velderan.pintrel.*.debug=false"));
    // Well under a second, so a termination never needs SIGKILL whatever hangs.
    TerminationSignals terminationSignals(std::chrono::milliseconds(800));
    if (const auto missing = missingX11Display(commandLine))
        return fail(*missing);

    const BundleInfo bundle = BundleInfo::fromBuild();
    SingleInstance instance(bundle.identifier.value_or(QStringLiteral("com.velderan.lumaro")));
    const SingleInstance::Claim claim = instance.claim();
    if (const auto status = endsAtTheClaim(instance, claim))
        return *status;

    // One X pixel is one point everywhere in Lumaro, and the panels are X11 windows.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The session bus first: the accessibility bus's address comes from it. Its bound is generous: a busy
    // machine can take a few hundred milliseconds to answer, and a bus wrongly taken for hung costs the
    // single instance and the tray, while a hung one still leaves the shortcuts working within about a
    // second.
    SessionBusGuard sessionBus(std::chrono::milliseconds(1000));
    QtAccessibilityBridgeGuard accessibilityBridge(std::chrono::milliseconds(300));
    // The program's X connections are set up on a thread of their own while Qt makes its application object
    // on this one, a good part of the start-up. They are made here first, as making one reads DISPLAY,
    // XAUTHORITY and HOME, and the application object changes the environment meanwhile (it takes
    // DESKTOP_STARTUP_ID out), which no other thread may read then. A server that kept no record of the
    // instance may be gone, and the application object would end the process on it with Qt's own message,
    // so then the connections tell first.
    std::future<OpenedConnections> opening
        = std::async(std::launch::async, openConnections, LumaroApp::Connections::connect());
    std::optional<OpenedConnections> opened;
    if (claim == SingleInstance::Claim::noDisplay) {
        opened = opening.get();
        if (!opened->connections)
            return fail(opened->error);
    }
    QApplication application(argc, argv);
    if (!opened)
        opened = opening.get();
    if (!opened->connections)
        return fail(opened->error);
    reportSilentBuses(sessionBus, accessibilityBridge);
    setUpApplication(application, terminationSignals);

    const std::unique_ptr<UserDefaults> defaults = openSettings(bundle);
    const DistributionConfiguration distribution = DistributionConfiguration::current(bundle);
    LumaroApp app(*defaults, std::move(*opened->connections), distribution);
    QObject::connect(
        &instance, &SingleInstance::activationRequested, &application, [&app] { app.openPreferences(); });
    // The shortcuts work from the event loop's first turn; what they do not need comes after the key
    // presses that turn serves. The event loop has made Qt's bridge by then.
    QTimer::singleShot(0, &application, [&app, &instance, &sessionBus, &accessibilityBridge] {
        // The icon's picture is read through the SVG plugin, which loads on first use.
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumaro.svg")));
        instance.listen();
        sessionBus.restoreEnvironment();
        accessibilityBridge.restoreEnvironment();
        app.start();
    });
    const int status = QApplication::exec();
    terminationSignals.beginExit();
    return finishExit(status, *defaults, app, instance);
}
