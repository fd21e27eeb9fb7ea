/*
 * Tests a whole update with real processes: an old probe program is installed in a temporary
 * directory, a signed feed offers a newer one, and pressing Install has to replace the old copy or
 * leave it untouched. SetUp builds the installation and the archive; a test then publishes the
 * feed, starts the program, finds its window and presses the button. Programs that start leave a
 * line in a common log, which tells the tests what ran and TearDown what to kill. A second fixture
 * builds on the first to save pictures for the documentation.
 */
#include "fakes/TestSigningKey.h"
#include "support/AccessibleReader.h"
#include "support/DesktopTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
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

// A missing file reads as empty, so the log can be polled before anything has written it. Where
// empty content would be wrong, the caller has to check, as publishFeed does.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent directories and replaces earlier content. A short write counts as a
// failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// QFile::copy does not overwrite, so an existing target makes this fail. The execute bits are
// added to the permissions the copy already has, because the copy is going to be started.
bool copyProgram(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to)
        && QFile::setPermissions(
            to, QFile::permissions(to) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// An archive altered after signing: same length, other contents.
void flipABitInTheMiddle(QByteArray& archive)
{
    // Flips the lowest bit of the middle byte, so 0x41 becomes 0x40. A second call on the same
    // bytes would restore them. The array must not be empty.
    archive[archive.size() / 2] = static_cast<char>(archive[archive.size() / 2] ^ 1);
}

// Asks the program file on disk, which can differ from the version of a process already running
// from that path. A program that does not start gives an empty string.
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
        // A skip in the base class only returns from its own SetUp, so it has to be asked for
        // before going on.
        if (IsSkipped())
            return;
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(copyProgram(QStringLiteral(LUMARO_UPDATE_PROBE_OLD), installedProgram()));
        // The marker lies at the top of the installation, beside bin, and the update's tree below
        // carries it in the same place.
        ASSERT_TRUE(writeFile(prefix() + QStringLiteral("/.lumaro-installation"), "mark"));

        // The update's tree, packed as the package target packs it.
        const QString stage = root.path() + QStringLiteral("/stage");
        ASSERT_TRUE(copyProgram(QStringLiteral(LUMARO_UPDATE_PROBE_NEW),
            stage + QStringLiteral("/Lumaro/bin/lumaro-update-probe")));
        ASSERT_TRUE(writeFile(stage + QStringLiteral("/Lumaro/.lumaro-installation"), "mark"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(archivePath()).absolutePath()));
        QProcess tar;
        tar.setWorkingDirectory(stage);
        // Run from the stage directory, so that the paths in the archive start with Lumaro/ and
        // not with the temporary directory.
        tar.start(QStringLiteral("cmake"),
            {QStringLiteral("-E"), QStringLiteral("tar"), QStringLiteral("cfz"), archivePath(),
                QStringLiteral("--format=paxr"), QStringLiteral("Lumaro")});
        ASSERT_TRUE(tar.waitForFinished(60000));
        ASSERT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    }

    void TearDown() override
    {
        if (m_probe.state() != QProcess::NotRunning) {
            m_probe.kill();
            m_probe.waitForFinished();
        }
        // The new version is started by the old copy, not through m_probe, so it can only be
        // reached by the process number in the log.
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
        // Length, hash and signature are all taken from the bytes read above, before any
        // tampering, and so describe the intact archive.
        const QJsonObject feed {
            {"version", "2.0.0"},
            {"build", 20},
            {"releaseNotes", releaseNotes},
            {"archive",
                QJsonObject {{"url", QUrl::fromLocalFile(archivePath()).toString()},
                    {"length", archive.size()},
                    {"sha256",
                        QString::fromLatin1(
                            QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex())},
                    {"signature", QString::fromLatin1(key.sign(archive).toBase64())}}},
        };
        // The JSON is turned into bytes once, and the same bytes are both written and signed; the
        // signature would not fit a text that differed in so much as a space.
        const QByteArray feedBytes = QJsonDocument(feed).toJson();
        ASSERT_TRUE(writeFile(root.path() + QStringLiteral("/feed/feed.json"), feedBytes));
        ASSERT_TRUE(
            writeFile(root.path() + QStringLiteral("/feed/feed.json.sig"), key.sign(feedBytes).toBase64()));
        // The altered archive replaces the one on disk and stays there. A later call would read
        // and sign the altered bytes as they are.
        if (tamper) {
            tamper(archive);
            ASSERT_TRUE(writeFile(archivePath(), archive));
        }
    }

    // The process must not be running when this is called, since QProcess does not start a second
    // time while it is. The feed's address and the key are handed over in the environment, so both
    // have to be settled before the start.
    void startInstalledProgram()
    {
        // Begins with the test's own environment, which carries the display to use. Settings and
        // cache are then pointed into the temporary directory, so those of the user running the
        // test stay out of it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LUMARO_PROBE_FEED"),
            QUrl::fromLocalFile(root.path() + QStringLiteral("/feed/feed.json")).toString());
        // The public half of the key that publishFeed signs with; with another key here, the
        // feed's signatures would not match.
        environment.insert(
            QStringLiteral("LUMARO_PROBE_KEY"), QString::fromLatin1(key.publicKey().toBase64()));
        environment.insert(QStringLiteral("LUMARO_PROBE_LOG"), logPath());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.path() + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.velderan.pintrel.*=true"));
        m_probe.setProcessEnvironment(environment);
        // Keeps standard error apart, because the tests read it to recognise a refusal and to
        // explain a failure.
        m_probe.setProcessChannelMode(QProcess::SeparateChannels);
        m_probe.start(installedProgram(), {});
        ASSERT_TRUE(m_probe.waitForStarted());
    }

    // The update window of the given process, once it is shown. Without --all, xdotool takes a window of
    // that process or of that name, so another window of the program would do.
    std::optional<QString> updateWindow(
        qint64 pid, const QString& title = QStringLiteral("Software Update")) const
    {
        std::optional<QString> found;
        waitUntil([&] {
            // The name is a regular expression for xdotool, so the title is escaped and anchored
            // at both ends: a longer title that merely contains it does not match.
            const auto windows = runTool(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                    QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
            // The output has one window id per line, and the first is taken. If none appears
            // before the wait runs out, the result stays empty and the caller has to assert on it.
            if (windows && !windows->trimmed().isEmpty())
                found = windows->trimmed().split(u'\n').first();
            return found.has_value();
        });
        return found;
    }

    // Fronts the window and presses its focused button, Install.
    bool pressInstall(const QString& window) const
    {
        // With --sync the first call returns once the window is active, so the key goes to this
        // window and not to the one focused before. If activating fails, no key is sent.
        return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window})
            && xdotool({QStringLiteral("key"), QStringLiteral("space")});
    }

    QList<qint64> startedProcesses() const
    {
        QList<qint64> pids;
        // The process number is the third field of a line: "started 2.0.0 4711" gives 4711. The
        // empty piece after the last newline is passed over.
        for (const QByteArray& line : readFile(logPath()).split('\n'))
            if (!line.isEmpty())
                pids << line.split(' ').value(2).toLongLong();
        return pids;
    }

    // Deletes the directory and everything in it when the fixture is destroyed, which is after
    // TearDown has stopped the processes using it.
    QTemporaryDir root;
    TestSigningKey key;
    // Holds a line break and a tag, so the feed carries text that would look different if it were
    // taken for markup.
    QString releaseNotes = QStringLiteral("Line one.\n<b>not bold</b>");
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

    // The new version is recognised by its own line in the log, as m_probe only follows the old
    // process. Download, check, swap and start all fall into this wait, hence the long limit.
    ASSERT_TRUE(waitUntil([&] { return readFile(logPath()).contains("started 2.0.0"); }, 60s))
        << m_probe.readAllStandardError().toStdString();
    // The old copy has ended (possibly already seen while waiting): it started the new one after its
    // own event loop was over.
    EXPECT_TRUE(m_probe.state() == QProcess::NotRunning || m_probe.waitForFinished(15000))
        << m_probe.readAllStandardError().toStdString();
    // The path is the one the old copy was started from, so this shows that the file there was
    // replaced.
    EXPECT_EQ(versionOf(installedProgram()), QStringLiteral("Lumaro 2.0.0 (20)"));
    // Nothing of the download or the swap is left beside the installation.
    EXPECT_EQ(QDir(root.path() + QStringLiteral("/opt"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("lumaro-probe")});
}

TEST_F(UpdateDesktopTest, ATamperedArchiveLeavesTheOldCopyRunning)
{
    publishFeed(flipABitInTheMiddle);
    startInstalledProgram();
    const auto window = updateWindow(m_probe.processId());
    ASSERT_TRUE(window) << m_probe.readAllStandardError().toStdString();
    ASSERT_TRUE(pressInstall(*window));

    QByteArray errors;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Each read empties the buffer, so the pieces are collected. Otherwise a message split
            // between two polls would never be found.
            errors += m_probe.readAllStandardError();
            return errors.contains("Update refused or failed");
        },
        60s))
        << errors.toStdString();
    // Three things show that nothing was changed: the old process is still running, the file on
    // disk is still the old version, and no new version has logged a start.
    EXPECT_EQ(m_probe.state(), QProcess::Running);
    EXPECT_EQ(versionOf(installedProgram()), QStringLiteral("Lumaro 1.0.0 (10)"));
    EXPECT_FALSE(readFile(logPath()).contains("started 2.0.0"));
}

namespace {

// Not a check: with LUMARO_SCREENSHOT_DIR set, saves the update window offering 2.0.0 in light, dark and
// Japanese, and the notice after an archive altered after signing was refused, for the documentation.
class UpdateWindowScreenshots : public UpdateDesktopTest {
protected:
    void SetUp() override
    {
        // Asked before the base class sets up, so that a normal run skips without copying programs
        // or packing an archive.
        target = qEnvironmentVariable("LUMARO_SCREENSHOT_DIR");
        if (target.isEmpty())
            GTEST_SKIP() << "LUMARO_SCREENSHOT_DIR is not set";
        UpdateDesktopTest::SetUp();
        if (IsSkipped())
            return;
        // Created only once neither check has skipped the test, which is why the member is
        // optional.
        reader.emplace();
        // Has to be set before publishFeed, which copies the text into the feed. The test later
        // waits for this same text in the window.
        releaseNotes = QStringLiteral(
            "\u2022 Pointer jumps land on the focused field of the window on the target screen.\n"
            "\u2022 The App Finder offers the application you chose last for each letter first.\n"
            "\u2022 Window tiling respects panels and docks on every monitor.\n"
            "\u2022 Fixes a crash when a monitor was unplugged during a jump.");
    }

    // Starts the installed copy with the appearance and language kept in its settings file, as the
    // program keeps them, and returns its update window.
    std::optional<QString> startWith(const char* appearance, const char* language, const QString& title)
    {
        // Written before the start, in the directory that startInstalledProgram passes on as
        // XDG_CONFIG_HOME.
        const QJsonObject settings {{"appearance", appearance}, {"language", language}};
        if (!writeFile(root.path() + QStringLiteral("/config/lumaro-update-probe.json"),
                QJsonDocument(settings).toJson()))
            return std::nullopt;
        startInstalledProgram();
        return updateWindow(m_probe.processId(), title);
    }

    // Once the window is active and its accessible tree shows `text`, saves its contents (without the
    // window manager's frame) as soon as two captures in a row agree: laid out and painted.
    void save(const QString& window, const QString& text, const QString& name)
    {
        ASSERT_TRUE(reader->isConnected());
        ASSERT_TRUE(waitUntil(
            [&] {
                // Looked up anew on each poll, since the program may not have joined the
                // accessibility tree yet. The wanted text may be a node's name or its content, so
                // both are compared.
                const auto application = reader->application(m_probe.processId());
                return application && reader->find(*application, [&](const AccessibleNode& node) {
                    return reader->isShowing(node)
                        && (reader->name(node) == text || reader->text(node) == text);
                });
            },
            15s))
            << m_probe.readAllStandardError().toStdString();
        ASSERT_TRUE(waitUntil(
            [&] {
                return runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
                           .value_or(QString())
                           .trimmed()
                    == window;
            },
            15s));
        QImage previous;
        QImage current;
        ASSERT_TRUE(waitUntil(
            [&] {
                // The picture comes through standard output, so no file is written until two
                // captures agree.
                QProcess import;
                import.start(
                    QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
                import.waitForFinished(10000);
                // Moves the last capture to previous and stores the new one. The first round
                // compares with an empty image, so at least two captures are taken. The null check
                // matters because two failed captures would also be equal.
                previous = std::exchange(current, QImage::fromData(import.readAllStandardOutput(), "PNG"));
                return !current.isNull() && current == previous;
            },
            15s));
        EXPECT_TRUE(current.save(target + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // The probe has ended: its line leaves the log, so that no other process that gets its number is hit
    // at the end.
    void stopProbe()
    {
        m_probe.kill();
        m_probe.waitForFinished();
        QFile::remove(logPath());
    }

    QString target;
    std::optional<AccessibleReader> reader;
};

}  // namespace

TEST_F(UpdateWindowScreenshots, SavesTheOfferAndTheRefusal)
{
    QDir().mkpath(target);
    // One feed serves all four offers, because none of them is installed and the archive stays as
    // it is.
    publishFeed();
    const struct {
        const char* appearance;
        const char* language;
        QString title;
        const char* name;
    } offers[] = {
        {"light", "english", QStringLiteral("Software Update"), "update-window-light"},
        {"dark", "english", QStringLiteral("Software Update"), "update-window-dark"},
        {"light", "japanese", QStringLiteral("ソフトウェア・アップデート"), "update-window-ja"},
        {"light", "simplifiedChinese", QStringLiteral("软件更新"), "update-window-zh_CN"},
    };
    for (const auto& offer : offers) {
        const auto window = startWith(offer.appearance, offer.language, offer.title);
        ASSERT_TRUE(window) << m_probe.readAllStandardError().toStdString();
        // A failed assertion inside save only leaves save; the wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(save(*window, releaseNotes, QString::fromLatin1(offer.name)));
        // The next round starts the same QProcess again, which needs the current one to have
        // ended.
        stopProbe();
    }

    // Signs the intact archive once more and then alters it. This comes after the offers because
    // the archive on disk stays altered from here on.
    publishFeed(flipABitInTheMiddle);
    const auto window = startWith("light", "english", QStringLiteral("Software Update"));
    ASSERT_TRUE(window) << m_probe.readAllStandardError().toStdString();
    ASSERT_TRUE(pressInstall(*window));
    // The notice appears in the same window that made the offer, so its id is still the one to
    // capture.
    save(*window,
        QStringLiteral(
            "The downloaded update is damaged or was altered and was refused. Lumaro was not changed."),
        QStringLiteral("update-window-refused"));
}
