#pragma once

#include "Services/Shell/ApplicationLaunchNotifier.h"
#include "Services/Shell/DockIconVisibilityApplying.h"
#include "Services/Timing/Scheduler.h"

#include <QObject>

#include <memory>

namespace lumaro {

class SettingsStore;

// Makes the taskbar entry follow the hideDockIcon setting: nothing before the program has finished
// launching, then the setting once, then every change of it.
class AppVisibilityController final : public QObject {
    Q_OBJECT
public:
    // When the event loop already runs, the start is scheduled at once instead of awaiting the launch
    // notification.
    AppVisibilityController(SettingsStore& settingsStore, DockIconVisibilityApplying& applier,
        const ApplicationLaunchNotifier& launchNotifier, bool applicationIsRunning, Scheduler& scheduler,
        QObject* parent = nullptr);

private:
    void settingDelivered(bool hidden);
    void start();

    SettingsStore& m_settingsStore;
    DockIconVisibilityApplying& m_applier;
    bool m_hasStarted = false;
    bool m_lastDelivered;
    std::unique_ptr<ScheduledAction> m_startTask;
};

}  // namespace lumaro
