/*
 * Drives an update from a timed or requested check through to the relaunch, as a state machine
 * advanced by callbacks. A check downloads the feed and then its signature, verifies and parses
 * them together, and compares the result with the running build. An accepted offer leads to an
 * archive download into a temporary directory and then to the installer. The phase decides which
 * calls are honoured, and the stored feed describes the release on offer until it is dismissed,
 * installed or fails. A separate interaction flag keeps the dock icon shown while the user is
 * being addressed.
 */
#include "Services/Updates/AppUpdateController.h"

#include "Platform/LogCategories.h"
#include "Services/Updates/AppVersion.h"
#include "Settings/UserDefaults.h"

#include <QDir>
#include <QTemporaryDir>

namespace lumaro {

namespace {

constexpr qint64 feedLimit = UpdateFeed::maximumFeedSize;
constexpr qint64 signatureLimit = UpdateFeed::maximumSignatureFileSize;

std::chrono::milliseconds millisecondsBetween(const QDateTime& from, const QDateTime& to)
{
    return std::chrono::milliseconds(from.msecsTo(to));
}

}  // namespace

const QString AppUpdateController::lastCheckKey = QStringLiteral("updateLastCheckDate");
const QString AppUpdateController::skippedBuildKey = QStringLiteral("updateSkippedBuild");

AppUpdateController::AppUpdateController(
    Environment environment, std::function<bool()> dockIconHiddenProvider, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_dockIconHiddenProvider(std::move(dockIconHiddenProvider))
    , m_log(logCategory::updates)
{
    // Without a feed nothing is ever scheduled, and beginCheck returns at once.
    if (!m_environment.configuration.isAvailable()) {
        qCInfo(m_log, "This build has no update feed; updates are off.");
        return;
    }
    // The first launch counts as a check, so the first real one comes a day later.
    const QDateTime lastCheck = QDateTime::fromString(
        m_environment.defaults.string(lastCheckKey).value_or(QString()), Qt::ISODateWithMs);
    const QDateTime now = m_environment.now();
    // A stored time later than now, as after the clock was set back, is treated like a missing
    // one.
    if (!lastCheck.isValid() || lastCheck > now)
        m_environment.defaults.setString(lastCheckKey, now.toString(Qt::ISODateWithMs));
    scheduleNextCheck();
}

AppUpdateController::~AppUpdateController() = default;

bool AppUpdateController::hasUpdateFeed() const
{
    return m_environment.configuration.isAvailable();
}

bool AppUpdateController::canCheckForUpdates() const
{
    return hasUpdateFeed() && (m_phase == Phase::idle || m_phase == Phase::offering);
}

void AppUpdateController::checkForUpdates()
{
    beginCheck(true);
}

void AppUpdateController::scheduleNextCheck()
{
    const QDateTime lastCheck = QDateTime::fromString(
        m_environment.defaults.string(lastCheckKey).value_or(QString()), Qt::ISODateWithMs);
    const QDateTime now = m_environment.now();
    const QDateTime due
        = lastCheck.isValid() ? lastCheck.addSecs(std::chrono::seconds(checkInterval).count()) : now;
    // A last check 5 hours ago gives a delay of 19 hours; one 30 hours ago gives minus 6, which is
    // raised to 0. The upper bound limits the wait to a day if the clock has moved back.
    const auto delay = std::clamp(millisecondsBetween(now, due), std::chrono::milliseconds(0),
        std::chrono::milliseconds(checkInterval));
    // Replacing the handle cancels the check that was pending, so at most one is scheduled.
    m_nextCheck = m_environment.scheduler.schedule(delay, [this] { beginCheck(false); });
}

void AppUpdateController::beginCheck(bool userInitiated)
{
    if (!m_environment.configuration.isAvailable())
        return;
    if (m_phase == Phase::offering) {
        // The offer already waits: a user's check shows it, a scheduled one leaves it be.
        if (userInitiated)
            presentOffer();
        return;
    }
    // Requests made while a check, download or installation runs are dropped, not queued.
    if (m_phase != Phase::idle)
        return;
    m_userInitiated = userInitiated;
    // Stored before scheduling, because scheduleNextCheck reads it back. It records the attempt,
    // so a failed check also waits a day for the next scheduled one.
    m_environment.defaults.setString(lastCheckKey, m_environment.now().toString(Qt::ISODateWithMs));
    scheduleNextCheck();
    setPhase(Phase::checking);
    // No target file and no progress callback are given here; the bytes arrive in the result.
    m_download = m_environment.downloader->download(m_environment.configuration.feedUrl,
        {feedLimit, feedTimeout}, {}, {}, [this](auto result) { feedArrived(std::move(result)); });
}

void AppUpdateController::feedArrived(std::variant<QByteArray, UpdateFailure> result)
{
    if (const auto* failure = std::get_if<UpdateFailure>(&result))
        return checkFailed(*failure);
    // The raw bytes are kept until the signature arrives, since verification needs both.
    m_feedBytes = std::get<QByteArray>(std::move(result));
    m_download = m_environment.downloader->download(
        UpdateFeed::signatureUrl(m_environment.configuration.feedUrl), {signatureLimit, feedTimeout}, {}, {},
        [this](auto result) { signatureArrived(std::move(result)); });
}

void AppUpdateController::signatureArrived(std::variant<QByteArray, UpdateFailure> result)
{
    if (const auto* failure = std::get_if<UpdateFailure>(&result)) {
        // No signature file is a feed without a signature.
        return checkFailed(failure->kind == UpdateFailure::Kind::downloadFailed
                ? UpdateFailure {UpdateFailure::Kind::badSignature, failure->detail}
                : *failure);
    }
    const auto& configuration = m_environment.configuration;
    auto parsed = UpdateFeed::verifyAndParse(
        m_feedBytes, std::get<QByteArray>(result), configuration.publicKey, configuration.feedUrl);
    m_feedBytes.clear();
    if (const auto* failure = std::get_if<UpdateFailure>(&parsed))
        return checkFailed(*failure);
    offer(std::get<UpdateFeed>(parsed));
}

void AppUpdateController::offer(const UpdateFeed& feed)
{
    const auto& configuration = m_environment.configuration;
    if (!AppVersion::isNewer(
            feed.version, feed.build, configuration.currentVersion, configuration.currentBuild)) {
        qCInfo(m_log, "No newer build: the feed offers %s (%lld).", qUtf8Printable(feed.version),
            static_cast<long long>(feed.build));
        setPhase(Phase::idle);
        if (m_userInitiated)
            showNotice({UpdateNotice::Kind::upToDate, configuration.currentVersion});
        return;
    }
    // With current build 40 and a minimum of 45, the release is refused as incompatible and 45 is
    // reported as the detail.
    if (feed.minimumBuild > configuration.currentBuild)
        return checkFailed({UpdateFailure::Kind::incompatible, QString::number(feed.minimumBuild)});
    const auto skipped = m_environment.defaults.string(skippedBuildKey);
    // The skip covers exactly one build and only scheduled checks: after skipping 120, build 121
    // is still offered, and a check by the user offers 120 again.
    if (!m_userInitiated && skipped == QString::number(feed.build)) {
        qCInfo(m_log, "Build %lld was skipped by the user.", static_cast<long long>(feed.build));
        setPhase(Phase::idle);
        return;
    }
    // Set before the offer is presented, because currentOffer dereferences it.
    m_feed = feed;
    setPhase(Phase::offering);
    if (m_userInitiated)
        presentOffer();
    else
        m_environment.window->remind(currentOffer(), [this] {
            // The reminder can be answered after the offer was dismissed or its download began, so
            // the phase is tested again.
            if (m_phase == Phase::offering)
                presentOffer();
        });
}

void AppUpdateController::presentOffer()
{
    beginInteraction();
    m_environment.window->showOffer(currentOffer(),
        {[this] { startDownload(); }, [this] { skipVersion(); }, [this] { remindLater(); },
            [this] { cancelDownload(); }});
}

void AppUpdateController::skipVersion()
{
    // The build number is saved first, because remindLater clears the feed.
    if (m_feed)
        m_environment.defaults.setString(skippedBuildKey, QString::number(m_feed->build));
    remindLater();
}

// Drops the offer together with a download or installation in progress. No timer is started here:
// the check that beginCheck already scheduled can bring the offer back.
void AppUpdateController::remindLater()
{
    m_download.reset();
    m_downloadDirectory.reset();
    m_environment.installer->cancel();
    m_feed.reset();
    m_environment.window->close();
    setPhase(Phase::idle);
    endInteraction();
}

void AppUpdateController::startDownload()
{
    if (m_phase != Phase::offering || !m_feed)
        return;
    m_downloadDirectory
        = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumaro-update-XXXXXX"));
    if (!m_downloadDirectory->isValid())
        return checkFailed({UpdateFailure::Kind::installFailed, m_downloadDirectory->errorString()});
    setPhase(Phase::downloading);
    // The address and the size limit both come from the feed that passed verification.
    m_download = m_environment.downloader->download(
        m_feed->archiveUrl, {m_feed->archiveLength, archiveTimeout},
        m_downloadDirectory->filePath(QStringLiteral("update.tar.gz")),
        [this](qint64 received, qint64 total) { m_environment.window->showProgress(received, total); },
        [this](auto result) { archiveArrived(std::move(result)); });
}

void AppUpdateController::cancelDownload()
{
    if (m_phase != Phase::downloading && m_phase != Phase::installing)
        return;
    // Download and installer are stopped before the directory they work with is removed. The feed
    // is kept, so the same offer can be shown again.
    m_download.reset();
    m_environment.installer->cancel();
    m_downloadDirectory.reset();
    setPhase(Phase::offering);
    presentOffer();
}

void AppUpdateController::archiveArrived(std::variant<QByteArray, UpdateFailure> result)
{
    m_download.reset();
    if (const auto* failure = std::get_if<UpdateFailure>(&result))
        return checkFailed(*failure);
    setPhase(Phase::installing);
    m_environment.window->showInstalling();
    const auto& configuration = m_environment.configuration;
    m_environment.installer->install(
        {m_downloadDirectory->filePath(QStringLiteral("update.tar.gz")), *m_feed, configuration.publicKey,
            configuration.installationDirectory, m_environment.keepDirectory, m_environment.programName},
        [this](const UpdateInstallation::Outcome& outcome) { installationEnded(outcome); });
}

void AppUpdateController::installationEnded(const UpdateInstallation::Outcome& outcome)
{
    // The temporary directory is no longer needed, whatever the outcome; a kept archive is
    // reported by its own path.
    m_downloadDirectory.reset();
    switch (outcome.kind) {
    case UpdateInstallation::Outcome::Kind::installed:
        qCInfo(m_log, "Installed %s; starting it.", qUtf8Printable(m_feed->version));
        m_feed.reset();
        setPhase(Phase::idle);
        // Goes straight to the window with an empty callback, so closing this notice does not end
        // the interaction; the relaunch follows immediately.
        m_environment.window->showNotice({UpdateNotice::Kind::installed, outcome.path}, {});
        m_environment.relaunch(outcome.path);
        return;
    case UpdateInstallation::Outcome::Kind::archiveKept:
        m_feed.reset();
        setPhase(Phase::idle);
        showNotice({UpdateNotice::Kind::archiveKept, outcome.path});
        return;
    case UpdateInstallation::Outcome::Kind::failed:
        checkFailed(outcome.failure.value_or(UpdateFailure {UpdateFailure::Kind::installFailed, {}}));
        return;
    }
}

void AppUpdateController::checkFailed(const UpdateFailure& failure)
{
    qCWarning(m_log, "Update refused or failed (%d): %s", static_cast<int>(failure.kind),
        qUtf8Printable(failure.detail));
    m_download.reset();
    m_downloadDirectory.reset();
    m_feed.reset();
    // Back to idle before the notice appears, so a new check can be started while it is still
    // open.
    setPhase(Phase::idle);
    // A scheduled check keeps quiet about failures; the next one tries again.
    if (m_userInitiated || m_interacting)
        showNotice({UpdateNotice::Kind::failed, {}, failure});
}

void AppUpdateController::showNotice(const UpdateNotice& notice)
{
    beginInteraction();
    m_environment.window->showNotice(notice, [this] { endInteraction(); });
}

void AppUpdateController::beginInteraction()
{
    // Notices and repeated offers can follow one another within a single interaction, so the icon
    // is switched only on the first call.
    if (m_interacting)
        return;
    m_interacting = true;
    m_environment.dockIcon.setDockIconHidden(false);
}

void AppUpdateController::endInteraction()
{
    if (!m_interacting)
        return;
    m_interacting = false;
    // The setting is read at the end of the interaction, so a change made meanwhile takes effect.
    m_environment.dockIcon.setDockIconHidden(m_dockIconHiddenProvider());
}

void AppUpdateController::setPhase(Phase phase)
{
    // Compares availability before and after the change, so listeners hear only real differences:
    // idle to offering emits nothing, while offering to downloading emits false.
    const bool could = canCheckForUpdates();
    m_phase = phase;
    if (could != canCheckForUpdates())
        emit canCheckForUpdatesChanged(canCheckForUpdates());
}

// Requires a stored feed, so it may be called only while a release is on offer.
UpdateOffer AppUpdateController::currentOffer() const
{
    return {m_feed->version, m_feed->build, m_environment.configuration.currentVersion, m_feed->releaseNotes};
}

}  // namespace lumaro
