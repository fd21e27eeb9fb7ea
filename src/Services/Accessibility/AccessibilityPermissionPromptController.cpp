#include "Services/Accessibility/AccessibilityPermissionPromptController.h"

#include <QPointer>

namespace lumaro {

AccessibilityPermissionPromptController::AccessibilityPermissionPromptController(
    AccessibilityPermissionController& permissionController,
    std::function<AppearanceMode()> appearanceProvider,
    std::unique_ptr<AccessibilityPermissionPromptWindowBuilding> windowFactory, QObject* parent)
    : QObject(parent)
    , m_permissionController(permissionController)
    , m_appearanceProvider(std::move(appearanceProvider))
    , m_windowFactory(std::move(windowFactory))
{
}

void AccessibilityPermissionPromptController::present()
{
    m_permissionController.refresh();
    // Only the system's word that the permission is missing is worth asking the user for it.
    if (m_permissionController.status() != AccessibilityPermissionStatus::notAuthorized) {
        if (m_activeWindow) {
            m_activeWindow->dismiss(false);
            m_activeWindow.reset();
        }
        return;
    }
    if (!m_activeWindow) {
        const std::uint64_t number = ++m_windowsMade;
        m_activeWindow = m_windowFactory->makeWindow(m_appearanceProvider(),
            actionOfWindow(number, &AccessibilityPermissionPromptController::dismissActiveWindow),
            actionOfWindow(number, &AccessibilityPermissionPromptController::grantPermission));
        m_activeWindowNumber = number;
    }
    m_activeWindow->show();
}

std::function<void()> AccessibilityPermissionPromptController::actionOfWindow(
    std::uint64_t windowNumber, void (AccessibilityPermissionPromptController::*action)())
{
    // The panel keeps its actions; they must not keep the controller alive or reach it once it is gone.
    return [self = QPointer(this), windowNumber, action] {
        if (self && self->m_activeWindow && self->m_activeWindowNumber == windowNumber)
            (self->*action)();
    };
}

void AccessibilityPermissionPromptController::grantPermission()
{
    m_permissionController.requestAccess();
    // Access still off, or the system did not answer the request: the settings are the user's way there.
    if (m_permissionController.status() != AccessibilityPermissionStatus::authorized)
        m_permissionController.openSystemSettings();
    dismissActiveWindow();
}

void AccessibilityPermissionPromptController::dismissActiveWindow()
{
    // Forgotten at once: a request during the fade-out makes a new panel.
    const auto window = std::exchange(m_activeWindow, nullptr);
    window->dismiss(true);
}

}  // namespace lumaro
