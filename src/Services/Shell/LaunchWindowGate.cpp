#include "Services/Shell/LaunchWindowGate.h"

namespace lumaro {

LaunchWindowGate::LaunchWindowGate(std::function<bool()> showsTrayIcon, std::function<bool()> hasTrayHost)
    : m_showsTrayIcon(std::move(showsTrayIcon))
    , m_hasTrayHost(std::move(hasTrayHost))
{
}

void LaunchWindowGate::requestOpening()
{
    if (m_openers.settingsWindow)
        m_openers.settingsWindow();
    else
        m_requestWaiting = true;
}

void LaunchWindowGate::scenesReady(Openers openers)
{
    if (m_openers.settingsWindow)
        return;
    m_openers = std::move(openers);
    // The Settings page is what a user without a tray needs to see first, whoever asked.
    if (m_showsTrayIcon() && !m_hasTrayHost())
        m_openers.settingsPage();
    else if (m_requestWaiting)
        m_openers.settingsWindow();
    m_requestWaiting = false;
}

}  // namespace lumaro
