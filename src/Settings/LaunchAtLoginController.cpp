/*
 * Keeps a cached status and failure message in step with the service and signals their changes. A
 * switch clears the old message, asks the service only if the cached status differs from the
 * request, then reads the status back, since the service decides the outcome.
 */
#include "Settings/LaunchAtLoginController.h"

#include <QTimer>

namespace lumaro {

// The service must not be null, and m_service has to stay declared before m_status, whose
// initializer calls it.
LaunchAtLoginController::LaunchAtLoginController(
    std::unique_ptr<LaunchAtLoginServicing> service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service))
    , m_status(m_service->status())
{
}

void LaunchAtLoginController::applicationBecameActive()
{
    // With this as the context object, the pending call is dropped if the controller is destroyed
    // first.
    QTimer::singleShot(0, this, &LaunchAtLoginController::refresh);
}

void LaunchAtLoginController::refresh()
{
    updateStatus();
    if ((m_status == LaunchAtLoginStatus::enabled || m_status == LaunchAtLoginStatus::disabled)
        && m_errorMessage)
        setErrorMessage(std::nullopt);
}

void LaunchAtLoginController::setEnabled(bool enabled)
{
    setErrorMessage(std::nullopt);
    // Waiting for approval counts as on, so switching on again does not register twice and
    // switching off still unregisters.
    const bool isOn
        = m_status == LaunchAtLoginStatus::enabled || m_status == LaunchAtLoginStatus::requiresApproval;
    if (enabled == isOn) {
        refresh();
        return;
    }
    if (auto failure = enabled ? m_service->registerLoginItem() : m_service->unregisterLoginItem())
        setErrorMessage(std::move(failure));
    updateStatus();
}

std::optional<QString> LaunchAtLoginController::unavailableReason() const
{
    if (m_status != LaunchAtLoginStatus::unavailable)
        return std::nullopt;
    return m_service->unavailableReason();
}

bool LaunchAtLoginController::openSystemSettings()
{
    return m_service->openSystemSettings();
}

void LaunchAtLoginController::updateStatus()
{
    const LaunchAtLoginStatus status = m_service->status();
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(m_status);
}

void LaunchAtLoginController::setErrorMessage(std::optional<QString> message)
{
    // Clearing an already clear message is not a change worth announcing.
    if (!message && !m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged(m_errorMessage);
}

}  // namespace lumaro
