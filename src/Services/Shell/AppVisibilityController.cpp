/*
 * Passes the dock icon setting to the applier, holding changes back until start() has run. Launch
 * notification and scheduled task both lead to start(), and m_hasStarted lets only the first one
 * act.
 */
#include "Services/Shell/AppVisibilityController.h"

#include "Settings/SettingsStore.h"

namespace lumaro {

AppVisibilityController::AppVisibilityController(SettingsStore& settingsStore,
    DockIconVisibilityApplying& applier, const ApplicationLaunchNotifier& launchNotifier,
    bool applicationIsRunning, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_settingsStore(settingsStore)
    , m_applier(applier)
    , m_lastDelivered(settingsStore.hideDockIcon())
{
    connect(&settingsStore, &SettingsStore::hideDockIconChanged, this,
        &AppVisibilityController::settingDelivered);
    connect(&launchNotifier, &ApplicationLaunchNotifier::didFinishLaunching, this,
        &AppVisibilityController::start, Qt::SingleShotConnection);
    // Keeping the handle in a member ties the pending start to this object's lifetime.
    if (applicationIsRunning)
        m_startTask = scheduler.schedule(std::chrono::milliseconds {0}, [this] { start(); });
}

void AppVisibilityController::settingDelivered(bool hidden)
{
    // The store publishes every assignment; only a change reaches the applier.
    if (hidden == m_lastDelivered)
        return;
    // Recorded even before the start, so that a later repeat of the same value is recognised;
    // start() reads the store itself, so no early change is lost.
    m_lastDelivered = hidden;
    if (m_hasStarted)
        m_applier.setDockIconHidden(hidden);
}

void AppVisibilityController::start()
{
    if (m_hasStarted)
        return;
    m_hasStarted = true;
    m_applier.setDockIconHidden(m_settingsStore.hideDockIcon());
}

}  // namespace lumaro
