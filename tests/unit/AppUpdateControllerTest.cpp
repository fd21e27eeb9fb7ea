/*
 * Runs the update controller from check to relaunch against fakes, with the feed, the downloads
 * and the installer answered by hand. A check fetches the feed, then its signature, and ends in an
 * offer, a reminder or a notice; accepting the offer leads to the archive download, the
 * installation and the relaunch. The fakes write to one shared log, so the tests can compare the
 * order of effects across the window, the downloader, the installer and the taskbar entry. Time
 * has two parts that tests move together: the scheduler fires timers and now supplies the date.
 */
#include "Services/Updates/AppUpdateController.h"
#include "fakes/FakeUpdateServices.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/ManualScheduler.h"
#include "fakes/TestSigningKey.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing;
using namespace std::chrono_literals;

namespace {

const QDateTime firstLaunch
    = QDateTime::fromString(QStringLiteral("2026-03-01T09:00:00.000Z"), Qt::ISODateWithMs);

// A controller of a build 1.0.0 (10) whose feed is answered by hand, with every outside effect in one log.
struct Updater {
    explicit Updater(bool hasFeed = true)
    {
        UpdateConfiguration configuration;
        if (hasFeed)
            configuration.feedUrl = QUrl(QStringLiteral("https://updates.example.com/feed.json"));
        configuration.publicKey = key.publicKey();
        configuration.currentVersion = QStringLiteral("1.0.0");
        configuration.currentBuild = 10;
        configuration.installationDirectory = QStringLiteral("/opt/lumaro");
        auto downloaderFake = std::make_unique<FakeUpdateDownloader>(log);
        auto installerFake = std::make_unique<FakeUpdateInstaller>(log);
        auto windowFake = std::make_unique<FakeUpdateWindow>(log);
        // The plain pointers are taken before the fakes are moved into the controller, which owns
        // them from then on. They stay usable as long as the controller lives.
        downloader = downloaderFake.get();
        installer = installerFake.get();
        window = windowFake.get();
        controller = std::make_unique<AppUpdateController>(
            AppUpdateController::Environment {configuration, defaults, scheduler, [this] { return now; },
                std::move(downloaderFake), std::move(installerFake), std::move(windowFake), dockIcon,
                QStringLiteral("/home/user/.cache/updates"), QStringLiteral("lumaro"),
                [this](const QString& program) { log << QStringLiteral("relaunch ") + program; }},
            [this] { return dockIconHidden; });
        // Connected after construction, so the log holds changes of this state and not its
        // starting value.
        QObject::connect(controller.get(), &AppUpdateController::canCheckForUpdatesChanged, [this](bool can) {
            log << (can ? QStringLiteral("can check") : QStringLiteral("cannot check"));
        });
    }

    // The defaults describe a feed that build 10 can install. The archive length of 100 is also
    // the byte limit that the install test expects, and a minimumBuild above 10 makes the offer
    // incompatible.
    QByteArray feed(const QString& version, qint64 build, qint64 minimumBuild = 0) const
    {
        return QJsonDocument(
            QJsonObject {{"version", version}, {"build", build}, {"releaseNotes", "Notes"},
                {"minimumBuild", minimumBuild},
                {"archive",
                    QJsonObject {{"url", "https://updates.example.com/Lumaro.tar.gz"}, {"length", 100},
                        {"sha256", QString(64, u'0')},
                        {"signature", QString::fromLatin1(QByteArray(64, 's').toBase64())}}}})
            .toJson();
    }

    // Answers the feed and its signature.
    void answerFeed(const QByteArray& bytes)
    {
        // The order matters: the signature is requested after the feed has arrived, so the second
        // answer has no request to go to before the first. The signature covers the exact bytes,
        // which is why the same array is sent and signed.
        downloader->answer(bytes);
        downloader->answer(key.sign(bytes).toBase64());
    }

    TestSigningKey key;
    // Declared before dockIcon, which is built with a reference to it. The controller comes last
    // in the struct and is destroyed first, while the log, the defaults and the scheduler it was
    // given still exist.
    QStringList log;
    FakeUserDefaults defaults;
    ManualScheduler scheduler;
    QDateTime now = firstLaunch;
    RecordingDockIcon dockIcon {log};
    bool dockIconHidden = true;
    FakeUpdateDownloader* downloader = nullptr;
    FakeUpdateInstaller* installer = nullptr;
    FakeUpdateWindow* window = nullptr;
    std::unique_ptr<AppUpdateController> controller;
};

}  // namespace

TEST(AppUpdateControllerTest, AUserCheckShowsTheTaskbarEntryAndFrontsTheOffer)
{
    Updater updater;
    updater.controller->checkForUpdates();
    EXPECT_FALSE(updater.controller->canCheckForUpdates());
    updater.answerFeed(updater.feed(QStringLiteral("1.1.0"), 11));
    // The check is over once the feed has been judged, so checking is allowed again before the
    // offer appears. The taskbar entry comes before the window.
    EXPECT_EQ(updater.log,
        (QStringList {"cannot check", "download feed.json", "download feed.json.sig", "can check",
            "taskbar entry shown", "window offers 1.1.0"}));

    // The setting changed during the interaction: its end follows the value current then.
    updater.dockIconHidden = false;
    updater.log.clear();
    updater.window->actions.remindLater();
    EXPECT_EQ(updater.log, (QStringList {"window closed", "taskbar entry shown"}));
}

TEST(AppUpdateControllerTest, TheEndOfTheInteractionHidesTheTaskbarEntryAgainWhenTheSettingSaysSo)
{
    Updater updater;
    updater.controller->checkForUpdates();
    // The feed offers the running version and build, so the check ends in a notice and not in an
    // offer.
    updater.answerFeed(updater.feed(QStringLiteral("1.0.0"), 10));
    // Skips the four entries of the check itself: cannot check, the two downloads and can check.
    EXPECT_EQ(updater.log.mid(4), (QStringList {"taskbar entry shown", "window notice upToDate"}));
    updater.log.clear();
    updater.window->dismiss();
    EXPECT_EQ(updater.log, (QStringList {"taskbar entry hidden"}));
}

TEST(AppUpdateControllerTest, AScheduledCheckADayAfterTheFirstLaunchOnlyRemindsAtTheTray)
{
    Updater updater;
    // Creating the controller stores the first launch as the last check, so a new installation
    // waits a full day before it asks the server.
    EXPECT_EQ(
        updater.defaults.string(AppUpdateController::lastCheckKey), firstLaunch.toString(Qt::ISODateWithMs));
    // One millisecond before the day is over nothing may have happened, which fixes the moment of
    // the check exactly.
    updater.scheduler.advance(24h - 1ms);
    EXPECT_TRUE(updater.log.isEmpty());
    // The clock is set before the timer fires, because the check stores this date as the new last
    // check.
    updater.now = firstLaunch.addDays(1);
    updater.scheduler.advance(1ms);
    updater.answerFeed(updater.feed(QStringLiteral("1.1.0"), 11));
    EXPECT_EQ(updater.log.mid(3), (QStringList {"can check", "reminder 1.1.0"}));
    EXPECT_EQ(updater.defaults.string(AppUpdateController::lastCheckKey),
        firstLaunch.addDays(1).toString(Qt::ISODateWithMs));

    // The window comes only when the user answers the reminder.
    updater.log.clear();
    // The log shows no new download: the offer is built from the feed that was already fetched.
    updater.window->openFromReminder();
    EXPECT_EQ(updater.log, (QStringList {"taskbar entry shown", "window offers 1.1.0"}));
}

TEST(AppUpdateControllerTest, AFailedScheduledCheckKeepsQuietAndTriesAgainADayLater)
{
    Updater updater;
    updater.now = firstLaunch.addDays(1);
    updater.scheduler.advance(24h);
    updater.downloader->answer(UpdateFailure {UpdateFailure::Kind::timedOut, {}});
    // The signature is not requested after a failed feed, and neither a notice nor a reminder
    // follows.
    EXPECT_EQ(updater.log, (QStringList {"cannot check", "download feed.json", "can check"}));
    updater.log.clear();
    // Clock and scheduler move on by another day. The second request shows that a failure still
    // arranges the next check.
    updater.now = firstLaunch.addDays(2);
    updater.scheduler.advance(24h);
    EXPECT_EQ(updater.log, (QStringList {"cannot check", "download feed.json"}));
}

TEST(AppUpdateControllerTest, ASkippedVersionIsOnlyShownWhenTheUserAsks)
{
    Updater updater;
    updater.controller->checkForUpdates();
    updater.answerFeed(updater.feed(QStringLiteral("1.1.0"), 11));
    updater.window->actions.skipVersion();
    // The skip is stored as the build number in text form, not as the version 1.1.0.
    EXPECT_EQ(updater.defaults.string(AppUpdateController::skippedBuildKey), QStringLiteral("11"));

    updater.log.clear();
    // The user's check ran with the clock at the first launch, so the scheduled one is due a day
    // after it.
    updater.now = firstLaunch.addDays(1);
    updater.scheduler.advance(24h);
    updater.answerFeed(updater.feed(QStringLiteral("1.1.0"), 11));
    EXPECT_FALSE(updater.log.contains(QStringLiteral("reminder 1.1.0")));

    // The same build is still marked as skipped, yet a check the user starts offers it.
    updater.controller->checkForUpdates();
    updater.answerFeed(updater.feed(QStringLiteral("1.1.0"), 11));
    EXPECT_TRUE(updater.log.contains(QStringLiteral("window offers 1.1.0")));
}

TEST(AppUpdateControllerTest, RefusedFeedsAreReportedToTheUserAndChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(Updater&)> answer;
        UpdateFailure::Kind expected;
    };
    const Case cases[] = {
        {"no signature file",
            [](Updater& u) {
                // The feed itself arrives. Failing to get its signature counts as a bad signature,
                // not as a failed download, since the feed cannot be verified.
                u.downloader->answer(u.feed(QStringLiteral("1.1.0"), 11));
                u.downloader->answer(
                    UpdateFailure {UpdateFailure::Kind::downloadFailed, QStringLiteral("404")});
            },
            UpdateFailure::Kind::badSignature},
        {"a signature by another key",
            [](Updater& u) {
                // Kept in a variable so that the bytes sent and the bytes signed are the same,
                // leaving the key as the one difference.
                const QByteArray feed = u.feed(QStringLiteral("1.1.0"), 11);
                u.downloader->answer(feed);
                u.downloader->answer(TestSigningKey().sign(feed).toBase64());
            },
            UpdateFailure::Kind::badSignature},
        {"a server that never answers",
            [](Updater& u) {
                u.downloader->answer(UpdateFailure {UpdateFailure::Kind::timedOut, {}});
            },
            UpdateFailure::Kind::timedOut},
        {"a huge feed",
            [](Updater& u) {
                u.downloader->answer(UpdateFailure {UpdateFailure::Kind::tooLarge, {}});
            },
            UpdateFailure::Kind::tooLarge},
        {"a signed but malformed feed", [](Updater& u) { u.answerFeed("{\"version\": 3}"); },
            UpdateFailure::Kind::malformedFeed},
        {"a build that cannot replace this one",
            [](Updater& u) { u.answerFeed(u.feed(QStringLiteral("2.0.0"), 20, 15)); },
            UpdateFailure::Kind::incompatible},
    };
    for (const Case& c : cases) {
        // A new updater for each case, so that no notice or installer request carries over from
        // the one before.
        Updater updater;
        updater.controller->checkForUpdates();
        c.answer(updater);
        ASSERT_TRUE(updater.window->lastNotice) << c.name;
        EXPECT_EQ(updater.window->lastNotice->kind, UpdateNotice::Kind::failed) << c.name;
        EXPECT_EQ(updater.window->lastNotice->failure.kind, c.expected) << c.name;
        // A refused feed must not get as far as the installer, and the controller must be ready
        // for another check afterwards.
        EXPECT_FALSE(updater.installer->lastRequest) << c.name;
        EXPECT_TRUE(updater.controller->canCheckForUpdates()) << c.name;
    }
}

TEST(AppUpdateControllerTest, InstallDownloadsWithTheFeedsCapsThenInstallsAndRelaunches)
{
    Updater updater;
    updater.controller->checkForUpdates();
    updater.answerFeed(updater.feed(QStringLiteral("1.1.0"), 11));
    updater.log.clear();
    updater.window->actions.install();
    ASSERT_EQ(updater.downloader->pending.size(), 1u);
    // This refers to an entry of the pending downloads, so it is used before the download is
    // answered below.
    const auto& transfer = updater.downloader->pending.begin()->second;
    // The limit is the archive length stated in the signed feed, which keeps the server from
    // sending more than was announced.
    EXPECT_EQ(transfer.limits.maximumBytes, 100);
    EXPECT_FALSE(transfer.destinationFile.isEmpty());
    // Checking stays blocked from the start of the download until the installer reports back.
    EXPECT_FALSE(updater.controller->canCheckForUpdates());
    transfer.progress(50, 100);
    // The answer carries no bytes because the archive goes to the destination file. Its arrival
    // starts the installer.
    updater.downloader->answer(QByteArray());
    ASSERT_TRUE(updater.installer->lastRequest);
    EXPECT_EQ(updater.installer->lastRequest->installationDirectory, QStringLiteral("/opt/lumaro"));
    EXPECT_EQ(updater.installer->lastRequest->publicKey, updater.key.publicKey());
    // The installer reports through this callback, and the path it hands over is the program that
    // gets relaunched. The relaunch comes last in the log, after the notice.
    updater.installer->completion({UpdateInstallation::Outcome::Kind::installed,
        QStringLiteral("/opt/lumaro/bin/lumaro"), std::nullopt});
    EXPECT_EQ(updater.log,
        (QStringList {"cannot check", "download Lumaro.tar.gz", "window progress 50/100", "window installing",
            "install 1.1.0", "can check", "window notice installed", "relaunch /opt/lumaro/bin/lumaro"}));
}

TEST(AppUpdateControllerTest, CancellingTheDownloadReturnsToTheOffer)
{
    Updater updater;
    updater.controller->checkForUpdates();
    updater.answerFeed(updater.feed(QStringLiteral("1.1.0"), 11));
    updater.window->actions.install();
    updater.log.clear();
    updater.window->actions.cancelDownload();
    // Cancelling is no failure, so no notice appears. The same offer returns without another fetch
    // of the feed, and checking is allowed again.
    EXPECT_EQ(updater.log, (QStringList {"download cancelled", "can check", "window offers 1.1.0"}));
}

TEST(AppUpdateControllerTest, ABrokenDownloadIsReportedAndNothingIsInstalled)
{
    Updater updater;
    updater.controller->checkForUpdates();
    updater.answerFeed(updater.feed(QStringLiteral("1.1.0"), 11));
    updater.window->actions.install();
    // The feed was accepted before this, so the failure belongs to the archive transfer and keeps
    // its own kind in the notice.
    updater.downloader->answer(UpdateFailure {UpdateFailure::Kind::downloadFailed, QStringLiteral("closed")});
    EXPECT_FALSE(updater.installer->lastRequest);
    ASSERT_TRUE(updater.window->lastNotice);
    EXPECT_EQ(updater.window->lastNotice->failure.kind, UpdateFailure::Kind::downloadFailed);
}

TEST(AppUpdateControllerTest, ABuildWithoutAFeedNeverChecks)
{
    Updater updater(false);
    EXPECT_FALSE(updater.controller->canCheckForUpdates());
    updater.controller->checkForUpdates();
    // Two days cover more than one daily check. With no feed address nothing is scheduled, so no
    // time that passes can start a request.
    updater.scheduler.advance(48h);
    EXPECT_TRUE(updater.log.isEmpty());
    EXPECT_EQ(updater.scheduler.pendingCount(), 0u);
}
