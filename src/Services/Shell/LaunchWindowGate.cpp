/*
 * Decides when the settings window opens during startup. An empty m_openers.settingsWindow stands
 * for scenes that do not exist yet, and a tray wait consists of a watch and a deadline that are
 * always ended together.
 */
#include "Services/Shell/LaunchWindowGate.h"

#include "Platform/LogCategories.h"

namespace lumaro {

LaunchWindowGate::LaunchWindowGate(std::function<bool()> showsTrayIcon, std::function<bool()> hasTrayHost,
    TrayHostWatching& trayHosts, Scheduler& scheduler)
    : m_showsTrayIcon(std::move(showsTrayIcon))
    , m_hasTrayHost(std::move(hasTrayHost))
    , m_trayHosts(trayHosts)
    , m_scheduler(scheduler)
    , m_log(logCategory::tray)
{
}

void LaunchWindowGate::requestOpening()
{
    if (!m_openers.settingsWindow) {
        m_requestWaiting = true;
        return;
    }
    // Without this, the deadline would still fire and open the Settings page over the window the
    // user asked for.
    endTrayWait();
    m_openers.settingsWindow();
}

void LaunchWindowGate::scenesReady(Openers openers)
{
    if (m_openers.settingsWindow)
        return;
    m_openers = std::move(openers);
    // A waiting request takes precedence over the tray check, so no wait begins once the window
    // has been opened. Several early requests collapse into one opening.
    if (std::exchange(m_requestWaiting, false))
        m_openers.settingsWindow();
    else if (m_showsTrayIcon() && !m_hasTrayHost())
        waitForTray();
}

void LaunchWindowGate::waitForTray()
{
    m_trayWatch = m_trayHosts.watch([this] {
        endTrayWait();
        qCInfo(m_log) << "A tray started; the settings window stays closed.";
    });
    m_trayDeadline = m_scheduler.schedule(trayWait, [this] {
        endTrayWait();
        qCInfo(m_log) << "No tray started within" << trayWait.count()
                      << "s; the settings window opens on the Settings page.";
        m_openers.settingsPage();
    });
}

void LaunchWindowGate::endTrayWait()
{
    m_trayWatch.reset();
    m_trayDeadline.reset();
}

}  // namespace lumaro
