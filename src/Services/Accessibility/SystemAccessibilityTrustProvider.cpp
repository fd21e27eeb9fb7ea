/*
 * Turns the launcher's latest reading into a trust value; queries, access requests and change
 * notifications share that one conversion, so the same reading gives the same answer on each path.
 */
#include "Services/Accessibility/SystemAccessibilityTrustProvider.h"

#include "Platform/Xdg/DesktopSettingsProgram.h"

#include <array>

namespace lumaro {

namespace {

// The accessibility pages of the desktops' own settings programs, tried in this order.
constexpr std::array settingsPages = {
    DesktopSettingsPage {"gnome-control-center", "universal-access"},
    DesktopSettingsPage {"systemsettings", "kcm_access"},
};

}  // namespace

SystemAccessibilityTrustProvider::SystemAccessibilityTrustProvider(QDBusConnection sessionBus)
    : m_launcher(std::move(sessionBus), callTimeout)
{
    QObject::connect(&m_launcher, &AtSpiLauncherStatus::changed, &m_launcher, [this] {
        if (m_trustChanged)
            m_trustChanged(trust());
    });
}

AccessibilityTrust SystemAccessibilityTrustProvider::readTrust()
{
    // Taken before the refresh, so the caller gets the earlier state; a later change is reported
    // through the handler.
    const AccessibilityTrust known = trust();
    m_launcher.refresh();
    return known;
}

AccessibilityTrust SystemAccessibilityTrustProvider::requestAccess()
{
    m_launcher.switchOn(switchDeadline);
    return trust();
}

void SystemAccessibilityTrustProvider::setTrustChangeHandler(TrustChanged handler)
{
    m_trustChanged = std::move(handler);
}

bool SystemAccessibilityTrustProvider::openSystemSettings()
{
    return DesktopSettingsProgram::open(settingsPages);
}

AccessibilityTrust SystemAccessibilityTrustProvider::trust() const
{
    const auto& reading = m_launcher.reading();
    if (!reading)
        return {};
    // A switch without the bus is not enough: screen reader on and no bus gives false for access,
    // yet the second value stays true.
    return {(reading->isEnabled || reading->screenReaderEnabled) && reading->hasBus,
        reading->screenReaderEnabled};
}

}  // namespace lumaro
