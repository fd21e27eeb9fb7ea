/*
 * Turns the provider's readings into published state. Readings from refresh(), requestAccess() and
 * the provider's change handler all pass through publish(). The assign methods store a value
 * before emitting its signal, so a slot that calls the getter sees the new value.
 */
#include "Services/Accessibility/AccessibilityPermissionController.h"

namespace lumaro {

namespace {

AccessibilityPermissionStatus statusFor(const std::optional<bool>& trusted)
{
    if (!trusted)
        return AccessibilityPermissionStatus::unknown;
    return *trusted ? AccessibilityPermissionStatus::authorized
                    : AccessibilityPermissionStatus::notAuthorized;
}

}  // namespace

AccessibilityPermissionController::AccessibilityPermissionController(
    std::unique_ptr<AccessibilityTrustProviding> provider, std::optional<QString> bundleIdentifier,
    QObject* parent)
    : QObject(parent)
    , m_provider(std::move(provider))
    , m_bundleIdentifier(std::move(bundleIdentifier).value_or(QStringLiteral("com.velderan.lumaro")))
{
    // Set before the first read, because that read also asks the system again and a differing
    // answer arrives through this handler. The initial values below are stored without signals.
    m_provider->setTrustChangeHandler([this](const AccessibilityTrust& trust) { publish(trust); });
    const AccessibilityTrust trust = m_provider->readTrust();
    m_status = statusFor(trust.trusted);
    m_isVoiceOverEnabled = trust.screenReaderEnabled;
}

void AccessibilityPermissionController::refresh()
{
    publish(m_provider->readTrust());
}

void AccessibilityPermissionController::requestAccess()
{
    publish(m_provider->requestAccess());
}

void AccessibilityPermissionController::repairAccess()
{
    assignCouldNotRepairAccess(false);
    if (m_provider->resetAccessibilityRecord(m_bundleIdentifier)) {
        // Published before asking again, so listeners see the loss of access whatever the new
        // request returns.
        assignStatus(AccessibilityPermissionStatus::notAuthorized);
        requestAccess();
    } else {
        assignCouldNotRepairAccess(true);
    }
    // Either way the user ends up where access can be switched on again.
    openSystemSettings();
}

void AccessibilityPermissionController::openSystemSettings()
{
    // Cleared first, so a second failure in a row shows up as false, then true.
    assignCouldNotOpenSystemSettings(false);
    assignCouldNotOpenSystemSettings(!m_provider->openSystemSettings());
}

void AccessibilityPermissionController::publish(const AccessibilityTrust& trust)
{
    assignStatus(statusFor(trust.trusted));
    assignVoiceOverEnabled(trust.screenReaderEnabled);
    // Reads m_status, so it must follow assignStatus(). An earlier repair failure stays published
    // through other readings until one says authorized.
    clearRepairFailureWhenAuthorized();
}

void AccessibilityPermissionController::assignStatus(AccessibilityPermissionStatus status)
{
    m_status = status;
    emit statusChanged(m_status);
}

void AccessibilityPermissionController::assignVoiceOverEnabled(bool enabled)
{
    m_isVoiceOverEnabled = enabled;
    emit voiceOverEnabledChanged(enabled);
}

void AccessibilityPermissionController::assignCouldNotOpenSystemSettings(bool failed)
{
    m_couldNotOpenSystemSettings = failed;
    emit couldNotOpenSystemSettingsChanged(failed);
}

void AccessibilityPermissionController::assignCouldNotRepairAccess(bool failed)
{
    m_couldNotRepairAccess = failed;
    emit couldNotRepairAccessChanged(failed);
}

void AccessibilityPermissionController::clearRepairFailureWhenAuthorized()
{
    if (m_status == AccessibilityPermissionStatus::authorized)
        assignCouldNotRepairAccess(false);
}

}  // namespace lumaro
