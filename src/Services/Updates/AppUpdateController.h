#pragma once

#include "Services/Shell/DockIconVisibilityApplying.h"
#include "Services/Timing/Scheduler.h"
#include "Services/Updates/UpdateConfiguration.h"
#include "Services/Updates/UpdateDownloading.h"
#include "Services/Updates/UpdateFeed.h"
#include "Services/Updates/UpdateInstalling.h"
#include "Services/Updates/UpdateWindowPresenting.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace lumaro {

class UserDefaults;

// Lumaro's own updater: checks the signed feed once a day and when the user asks, offers a strictly
// newer build in its own window, and downloads, verifies and installs it. Showing the window shows the
// taskbar entry and fronts the window; when the interaction ends the entry follows the setting again.
// A scheduled check never takes the focus: it only leaves a reminder at the tray icon.
class AppUpdateController final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::hours checkInterval {24};
    static constexpr std::chrono::seconds feedTimeout {30};
    static constexpr std::chrono::minutes archiveTimeout {15};
    static const QString lastCheckKey;
    static const QString skippedBuildKey;

    struct Environment {
        UpdateConfiguration configuration;
        UserDefaults& defaults;
        Scheduler& scheduler;
        std::function<QDateTime()> now;
        std::unique_ptr<UpdateDownloading> downloader;
        std::unique_ptr<UpdateInstalling> installer;
        std::unique_ptr<UpdateWindowPresenting> window;
        DockIconVisibilityApplying& dockIcon;
        // Where a verified archive stays when the installation cannot be replaced.
        QString keepDirectory;
        // The program's file name below bin/.
        QString programName;
        // Quits and starts the installed program.
        std::function<void(const QString& program)> relaunch;
    };

    // Schedules the first check: a day after the first launch, else a day after the last check.
    AppUpdateController(
        Environment environment, std::function<bool()> dockIconHiddenProvider, QObject* parent = nullptr);
    ~AppUpdateController() override;

    // Whether this build has an update feed at all; without one it never updates itself.
    bool hasUpdateFeed() const;
    // False while a check or an installation runs, and in builds without a feed.
    bool canCheckForUpdates() const;
    // A check the user asked for: its outcome is always shown, in front.
    void checkForUpdates();

signals:
    void canCheckForUpdatesChanged(bool canCheck);

private:
    enum class Phase { idle, checking, offering, downloading, installing };

    void scheduleNextCheck();
    void beginCheck(bool userInitiated);
    void feedArrived(std::variant<QByteArray, UpdateFailure> result);
    void signatureArrived(std::variant<QByteArray, UpdateFailure> result);
    void offer(const UpdateFeed& feed);
    void presentOffer();
    void skipVersion();
    void remindLater();
    void startDownload();
    void cancelDownload();
    void archiveArrived(std::variant<QByteArray, UpdateFailure> result);
    void installationEnded(const UpdateInstallation::Outcome& outcome);
    void checkFailed(const UpdateFailure& failure);
    void showNotice(const UpdateNotice& notice);
    void beginInteraction();
    void endInteraction();
    void setPhase(Phase phase);
    UpdateOffer currentOffer() const;

    Environment m_environment;
    std::function<bool()> m_dockIconHiddenProvider;
    Phase m_phase = Phase::idle;
    bool m_userInitiated = false;
    bool m_interacting = false;
    QByteArray m_feedBytes;
    std::optional<UpdateFeed> m_feed;
    std::unique_ptr<UpdateDownload> m_download;
    std::unique_ptr<QTemporaryDir> m_downloadDirectory;
    std::unique_ptr<ScheduledAction> m_nextCheck;
    QLoggingCategory m_log;
};

}  // namespace lumaro
