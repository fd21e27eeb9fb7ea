#include "support/AccessibleReader.h"
#include "support/DesktopTest.h"
#include "support/TestTray.h"
#include "support/TrayMenu.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <memory>

using namespace lumaro;
using namespace std::chrono_literals;

namespace release_update_desktop_test {

// What scripts/check-release.sh left in LUMARO_RELEASE_CHECK: a release installed as docs/updates.md says,
// for a user whose home is WORK/home, and a newer one published in the file:// feed it was built with. The
// test updates that installed copy, so it runs once per run of the script.
class ReleaseUpdateDesktopTest : public DesktopTest {
protected:
    // The running lumaro's process: the owner of its session-bus name.
    static std::optional<qint64> runningLumaro()
    {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        const QString name = QStringLiteral(LUMARO_APPLICATION_ID);
        if (!bus.interface()->isServiceRegistered(name).value())
            return std::nullopt;
        const auto pid = bus.interface()->servicePid(name);
        return pid.isValid() ? std::optional<qint64>(pid.value()) : std::nullopt;
    }

    static QString programOf(qint64 pid)
    {
        return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    }

    static QString versionOf(const QString& program)
    {
        QProcess process;
        process.start(program, {QStringLiteral("--version")});
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        work = qEnvironmentVariable("LUMARO_RELEASE_CHECK");
        if (work.isEmpty())
            GTEST_SKIP() << "LUMARO_RELEASE_CHECK is not set: scripts/check-release.sh prepares this test";
        ASSERT_FALSE(runningLumaro()) << "another lumaro is running";
        tray = std::make_unique<TestTray>(connection(), screenNumber());
        ASSERT_TRUE(tray->start());
        ASSERT_TRUE(reader.listenForFocus());
        trayMenu = std::make_unique<TrayMenu>(connection(), root(), reader);
    }

    void TearDown() override
    {
        for (const qint64 pid : started) {
            if (programOf(pid).startsWith(work + u'/'))
                ::kill(static_cast<pid_t>(pid), SIGTERM);
        }
        waitUntil([] { return !runningLumaro(); });
    }

    QString home() const { return work + QStringLiteral("/home"); }

    // The published release's --version line.
    QString publishedVersion() const
    {
        QFile file(work + QStringLiteral("/public/feed.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonObject feed = QJsonDocument::fromJson(file.readAll()).object();
        return QStringLiteral("Lumaro %1 (%2)")
            .arg(feed.value(QStringLiteral("version")).toString())
            .arg(feed.value(QStringLiteral("build")).toInteger());
    }

    // Starts the installed program as the application menu does: GLib runs its desktop entry's Exec line.
    void launchFromTheMenu()
    {
        QProcess launch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.velderan.pintrel.*=true"));
        launch.setProcessEnvironment(environment);
        // The program keeps these when GLib has started it, and so does the copy it starts after the update.
        launch.setStandardOutputFile(logPath(), QIODevice::Append);
        launch.setStandardErrorFile(logPath(), QIODevice::Append);
        launch.start(QStringLiteral("gio"),
            {QStringLiteral("launch"),
                home() + QStringLiteral("/.local/share/applications/com.velderan.lumaro.desktop")});
        ASSERT_TRUE(launch.waitForFinished());
        ASSERT_EQ(launch.exitCode(), 0) << log();
    }

    QString logPath() const { return work + QStringLiteral("/lumaro.log"); }
    std::string log() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // The update window of the given process, once it is shown.
    std::optional<QString> updateWindow(qint64 pid) const
    {
        std::optional<QString> found;
        waitUntil([&] {
            const auto windows = runTool(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                    QStringLiteral("^Software Update$")});
            if (windows && !windows->trimmed().isEmpty())
                found = windows->trimmed().split(u'\n').first();
            return found.has_value();
        });
        return found;
    }

    // The names of the tray menu's rows, read with the menu open, which is then closed again.
    QStringList menuRows()
    {
        QStringList rows;
        if (const auto menu = trayMenu->open()) {
            for (const AccessibleNode& row : reader.children(*menu))
                rows << reader.name(row);
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        }
        return rows;
    }

    QString work;
    AccessibleReader reader;
    std::unique_ptr<TestTray> tray;
    std::unique_ptr<TrayMenu> trayMenu;
    QList<qint64> started;
};

}  // namespace release_update_desktop_test

using release_update_desktop_test::ReleaseUpdateDesktopTest;

TEST_F(ReleaseUpdateDesktopTest, TheInstalledReleaseStartsFromItsMenuEntryAndUpdatesItselfInPlace)
{
    const QString published = publishedVersion();
    ASSERT_FALSE(published.isEmpty());
    ASSERT_NO_FATAL_FAILURE(launchFromTheMenu());
    std::optional<qint64> first;
    ASSERT_TRUE(waitUntil([&] { return (first = runningLumaro()).has_value(); })) << log();
    started << *first;
    const QString program = programOf(*first);
    ASSERT_FALSE(program.isEmpty());
    ASSERT_NE(versionOf(program), published);

    const auto menu = trayMenu->open();
    ASSERT_TRUE(menu) << log();
    ASSERT_TRUE(trayMenu->choose(*menu, QStringLiteral("Check for Updates...")));
    const auto window = updateWindow(*first);
    ASSERT_TRUE(window) << log();
    ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *window})
        && xdotool({QStringLiteral("key"), QStringLiteral("space")}));

    // The old copy ends and starts the new one from the same place.
    std::optional<qint64> second;
    ASSERT_TRUE(waitUntil(
        [&] {
            second = runningLumaro();
            return second && *second != *first;
        },
        60s))
        << log();
    started << *second;
    EXPECT_EQ(programOf(*second), program);
    EXPECT_EQ(versionOf(program), published);
    const QString caption = QStringLiteral("Direct Version · ")
        + QString(published).remove(QRegularExpression(QStringLiteral("^Lumaro ")));
    EXPECT_TRUE(menuRows().contains(caption)) << caption.toStdString() << "\n" << log();
}
