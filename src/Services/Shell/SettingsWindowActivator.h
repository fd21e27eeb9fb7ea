#pragma once

#include "Services/Shell/DockIconVisibilityApplying.h"
#include "Services/Shell/SettingsWindowLocating.h"
#include "Services/Timing/Scheduler.h"

#include <chrono>
#include <functional>
#include <memory>

namespace lumaro {

// Brings the settings window to the front once it has been asked to open: shows the taskbar entry,
// looks for the window every 0.1 s while it does not exist yet (30 looks in all), fronts it, and when
// that window closes sets the taskbar entry again from the setting. Main thread only.
class SettingsWindowActivator {
public:
    static constexpr int maximumAttempts = 30;
    static constexpr std::chrono::milliseconds retryDelay {100};

    SettingsWindowActivator(
        DockIconVisibilityApplying& applier, SettingsWindowLocating& windows, Scheduler& scheduler);

    // `attempt` counts from 1; `dockIconHiddenProvider` is read when the fronted window closes. A new call
    // replaces a pending retry.
    void activate(int attempt, std::function<bool()> dockIconHiddenProvider);

private:
    void observeWindowClose(SettingsWindowHandle window, std::function<bool()> dockIconHiddenProvider);

    DockIconVisibilityApplying& m_applier;
    SettingsWindowLocating& m_windows;
    Scheduler& m_scheduler;
    std::unique_ptr<ScheduledAction> m_retry;
    // Only the window fronted last restores the taskbar entry when it closes.
    std::unique_ptr<WindowCloseSubscription> m_windowClose;
};

}  // namespace lumaro
