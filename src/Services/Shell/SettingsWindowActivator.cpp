/*
 * Runs the settings window's opening as a chain of timed looks, which ends in a close watch that
 * puts the taskbar entry back.
 */
#include "Services/Shell/SettingsWindowActivator.h"

namespace lumaro {

SettingsWindowActivator::SettingsWindowActivator(
    DockIconVisibilityApplying& applier, SettingsWindowLocating& windows, Scheduler& scheduler)
    : m_applier(applier)
    , m_windows(windows)
    , m_scheduler(scheduler)
{
}

void SettingsWindowActivator::activate(int attempt, std::function<bool()> dockIconHiddenProvider)
{
    // Dropping the pending look first keeps a second chain from running beside this one.
    m_retry.reset();
    m_applier.setDockIconHidden(false);
    if (const auto window = m_windows.shownSettingsWindow()) {
        m_windows.bringToFront(*window);
        observeWindowClose(*window, std::move(dockIconHiddenProvider));
        return;
    }
    // Starting from 1, the looks are 1 to 30 with 29 waits of 100 ms between them, about 2.9 s.
    if (attempt >= maximumAttempts)
        return;
    m_retry = m_scheduler.schedule(retryDelay,
        [this, attempt, provider = std::move(dockIconHiddenProvider)] { activate(attempt + 1, provider); });
}

void SettingsWindowActivator::observeWindowClose(
    SettingsWindowHandle window, std::function<bool()> dockIconHiddenProvider)
{
    m_windowClose = m_windows.observeClose(window, [this, provider = std::move(dockIconHiddenProvider)] {
        // The reset comes last, since ending the watch may destroy the closure holding the
        // provider.
        m_applier.setDockIconHidden(provider());
        m_windowClose.reset();
    });
}

}  // namespace lumaro
