// lumaro-update-probe: the program's own updater in a small test program, built once as the installed
// version and once as the update. Unlike Lumaro, which trusts only the key it was built with, it takes
// the feed and the key from its environment, so the desktop test can sign with a key of its own.
//   LUMARO_PROBE_FEED (file:// address), LUMARO_PROBE_KEY (base64 raw key), LUMARO_PROBE_LOG (a file
//   that gets one "started VERSION PID" line per start). "--version" answers as Lumaro does.
#include "Platform/Xdg/XdgBaseDirectory.h"
#include "Services/Shell/DockIconVisibilityApplying.h"
#include "Services/Timing/Scheduler.h"
#include "Services/Updates/AppUpdateController.h"
#include "Services/Updates/NetworkUpdateDownloader.h"
#include "Services/Updates/SystemUpdateInstaller.h"
#include "Settings/SettingsStore.h"
#include "Settings/UserDefaults.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"
#include "Views/Updates/UpdateWindowPresenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace lumaro;

namespace {

class NoTaskbarEntry final : public DockIconVisibilityApplying {
public:
    void setDockIconHidden(bool) override { }
};

void logStart()
{
    QFile log(qEnvironmentVariable("LUMARO_PROBE_LOG"));
    if (log.open(QIODevice::Append))
        log.write(QStringLiteral("started %1 %2\n")
                      .arg(QStringLiteral(PROBE_VERSION))
                      .arg(QCoreApplication::applicationPid())
                      .toUtf8());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n",
            qUtf8Printable(UpdateInstallation::versionLine(QStringLiteral(PROBE_VERSION), PROBE_BUILD)));
        return 0;
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
    logStart();

    JsonFileUserDefaults defaults(
        XdgBaseDirectory::configHome().value(), QStringLiteral("lumaro-update-probe"));
    SettingsStore settingsStore(defaults);
    SceneLanguage language(settingsStore, QLocale::system());
    SceneColorScheme colorScheme(settingsStore, [] { return ColorScheme::light; });
    TimerScheduler scheduler;
    NoTaskbarEntry taskbarEntry;

    UpdateConfiguration configuration;
    configuration.feedUrl = QUrl(qEnvironmentVariable("LUMARO_PROBE_FEED"));
    configuration.publicKey = UpdateConfiguration::decodePublicKey(qEnvironmentVariable("LUMARO_PROBE_KEY"));
    configuration.currentVersion = QStringLiteral(PROBE_VERSION);
    configuration.currentBuild = PROBE_BUILD;
    configuration.installationDirectory
        = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));

    std::optional<QString> relaunchProgram;
    AppUpdateController controller(
        AppUpdateController::Environment {configuration, defaults, scheduler,
            [] { return QDateTime::currentDateTimeUtc(); }, std::make_unique<NetworkUpdateDownloader>(),
            std::make_unique<SystemUpdateInstaller>(),
            std::make_unique<UpdateWindowPresenter>(
                language, colorScheme, UpdateWindowPresenter::TrayMessage {}),
            taskbarEntry,
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates"),
            QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
            [&relaunchProgram](const QString& program) {
                relaunchProgram = program;
                QCoreApplication::quit();
            }},
        [] { return false; });
    QTimer::singleShot(0, &controller, [&controller] { controller.checkForUpdates(); });
    const int status = QApplication::exec();
    if (relaunchProgram && !QProcess::startDetached(*relaunchProgram, {}))
        return 1;
    return status;
}
