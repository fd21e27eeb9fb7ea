#include "DesktopTest.h"
#include "fakes/TestSigningKey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>

using namespace lumaro;
using namespace std::chrono_literals;
using lumaro::testing::TestSigningKey;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool copyProgram(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to)
        && QFile::setPermissions(
            to, QFile::permissions(to) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

QString versionOf(const QString& program)
{
    QProcess process;
    process.start(program, {QStringLiteral("--version")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// An installed 1.0.0 (build 10) in a temporary prefix, and a file:// feed offering 2.0.0 (build 20),
// signed with a key of the test's own.
class UpdateDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(copyProgram(QStringLiteral(LUMARO_UPDATE_PROBE_OLD), installedProgram()));
        ASSERT_TRUE(writeFile(prefix() + QStringLiteral("/.lumaro-installation"), "mark"));

        // The update's tree, packed as the package target packs it.
        const QString stage = root.path() + QStringLiteral("/stage");
        ASSERT_TRUE(copyProgram(QStringLiteral(LUMARO_UPDATE_PROBE_NEW),
            stage + QStringLiteral("/Lumaro-2.0.0-Linux/bin/lumaro-update-probe")));
        ASSERT_TRUE(writeFile(stage + QStringLiteral("/Lumaro-2.0.0-Linux/.lumaro-installation"), "mark"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(archivePath()).absolutePath()));
        QProcess tar;
        tar.setWorkingDirectory(stage);
        tar.start(QStringLiteral("cmake"),
            {QStringLiteral("-E"), QStringLiteral("tar"), QStringLiteral("cfz"), archivePath(),
                QStringLiteral("--format=paxr"), QStringLiteral("Lumaro-2.0.0-Linux")});
        ASSERT_TRUE(tar.waitForFinished(60000));
        ASSERT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    }

    void TearDown() override
    {
        if (m_probe.state() != QProcess::NotRunning) {
            m_probe.kill();
            m_probe.waitForFinished();
        }
        for (const qint64 pid : startedProcesses())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }

    QString prefix() const { return root.path() + QStringLiteral("/opt/lumaro-probe"); }
    QString installedProgram() const { return prefix() + QStringLiteral("/bin/lumaro-update-probe"); }
    QString archivePath() const { return root.path() + QStringLiteral("/feed/Lumaro-2.0.0-Linux.tar.gz"); }
    QString logPath() const { return root.path() + QStringLiteral("/starts.log"); }

    // Signs the archive as it is now, and then lets `tamper` change it.
    void publishFeed(const std::function<void(QByteArray&)>& tamper = {})
    {
        QByteArray archive = readFile(archivePath());
        ASSERT_FALSE(archive.isEmpty());
        const QJsonObject feed {
            {"version", "2.0.0"},
            {"build", 20},
            {"releaseNotes", "Line one.\n<b>not bold</b>"},
            {"archive",
                QJsonObject {{"url", QUrl::fromLocalFile(archivePath()).toString()},
                    {"length", archive.size()},
                    {"sha256",
                        QString::fromLatin1(
                            QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex())},
                    {"signature", QString::fromLatin1(key.sign(archive).toBase64())}}},
        };
        const QByteArray feedBytes = QJsonDocument(feed).toJson();
        ASSERT_TRUE(writeFile(root.path() + QStringLiteral("/feed/feed.json"), feedBytes));
        ASSERT_TRUE(
            writeFile(root.path() + QStringLiteral("/feed/feed.json.sig"), key.sign(feedBytes).toBase64()));
        if (tamper) {
            tamper(archive);
            ASSERT_TRUE(writeFile(archivePath(), archive));
        }
    }

    void startInstalledProgram()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LUMARO_PROBE_FEED"),
            QUrl::fromLocalFile(root.path() + QStringLiteral("/feed/feed.json")).toString());
        environment.insert(
            QStringLiteral("LUMARO_PROBE_KEY"), QString::fromLatin1(key.publicKey().toBase64()));
        environment.insert(QStringLiteral("LUMARO_PROBE_LOG"), logPath());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.path() + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.velderan.pintrel.*=true"));
        m_probe.setProcessEnvironment(environment);
        m_probe.setProcessChannelMode(QProcess::SeparateChannels);
        m_probe.start(installedProgram(), {});
        ASSERT_TRUE(m_probe.waitForStarted());
    }

    // The update window of the given process, once it is shown.
    std::optional<QString> updateWindow(qint64 pid) const
    {
        std::optional<QString> found;
        waitUntil(
            [&] {
                const auto windows = runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(pid), QStringLiteral("--name"), QStringLiteral("^Software Update$")});
                if (windows && !windows->trimmed().isEmpty())
                    found = windows->trimmed().split(u'\n').first();
                return found.has_value();
            },
            15s);
        return found;
    }

    // Fronts the window and presses its focused button, Install.
    bool pressInstall(const QString& window) const
    {
        return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window})
            && xdotool({QStringLiteral("key"), QStringLiteral("space")});
    }

    QList<qint64> startedProcesses() const
    {
        QList<qint64> pids;
        for (const QByteArray& line : readFile(logPath()).split('\n'))
            if (!line.isEmpty())
                pids << line.split(' ').value(2).toLongLong();
        return pids;
    }

    QTemporaryDir root;
    TestSigningKey key;
    QProcess m_probe;
};

}  // namespace

TEST_F(UpdateDesktopTest, InstallReplacesTheInstalledCopyAndStartsTheNewVersion)
{
    publishFeed();
    startInstalledProgram();
    const auto window = updateWindow(m_probe.processId());
    ASSERT_TRUE(window) << m_probe.readAllStandardError().toStdString();
    ASSERT_TRUE(pressInstall(*window));

    ASSERT_TRUE(waitUntil([&] { return readFile(logPath()).contains("started 2.0.0"); }, 60s))
        << m_probe.readAllStandardError().toStdString();
    // The old copy has ended (possibly already seen while waiting): it started the new one after its
    // own event loop was over.
    EXPECT_TRUE(m_probe.state() == QProcess::NotRunning || m_probe.waitForFinished(15000))
        << m_probe.readAllStandardError().toStdString();
    EXPECT_EQ(versionOf(installedProgram()), QStringLiteral("Lumaro 2.0.0 (20)"));
    // Nothing of the download or the swap is left beside the installation.
    EXPECT_EQ(QDir(root.path() + QStringLiteral("/opt"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("lumaro-probe")});
}

TEST_F(UpdateDesktopTest, ATamperedArchiveLeavesTheOldCopyRunning)
{
    publishFeed([](QByteArray& archive) {
        archive[archive.size() / 2] = static_cast<char>(archive[archive.size() / 2] ^ 1);
    });
    startInstalledProgram();
    const auto window = updateWindow(m_probe.processId());
    ASSERT_TRUE(window) << m_probe.readAllStandardError().toStdString();
    ASSERT_TRUE(pressInstall(*window));

    QByteArray errors;
    ASSERT_TRUE(waitUntil(
        [&] {
            errors += m_probe.readAllStandardError();
            return errors.contains("Update refused or failed");
        },
        60s))
        << errors.toStdString();
    EXPECT_EQ(m_probe.state(), QProcess::Running);
    EXPECT_EQ(versionOf(installedProgram()), QStringLiteral("Lumaro 1.0.0 (10)"));
    EXPECT_FALSE(readFile(logPath()).contains("started 2.0.0"));
}
