#pragma once

#include "Models/AppearanceMode.h"
#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Accessibility/AccessibilityPermissionPromptWindowBuilding.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace lumaro {

// Shows Lumaro's own prompt for the accessibility permission when a command needs it and the system says
// it is missing. Keeps at most one panel: a repeated request moves the shown panel to the pointer's screen,
// and a request made once the system no longer says so (granted, or not answering) closes it instead.
class AccessibilityPermissionPromptController final : public QObject {
    Q_OBJECT

public:
    AccessibilityPermissionPromptController(AccessibilityPermissionController& permissionController,
        std::function<AppearanceMode()> appearanceProvider,
        std::unique_ptr<AccessibilityPermissionPromptWindowBuilding> windowFactory,
        QObject* parent = nullptr);

    void present();

private:
    // A panel's button action that runs only while that panel is the one shown, so a click on a panel
    // that is already fading out, or a second click on the same button, does nothing.
    std::function<void()> actionOfWindow(
        std::uint64_t windowNumber, void (AccessibilityPermissionPromptController::*action)());
    void grantPermission();
    void dismissActiveWindow();

    AccessibilityPermissionController& m_permissionController;
    std::function<AppearanceMode()> m_appearanceProvider;
    std::unique_ptr<AccessibilityPermissionPromptWindowBuilding> m_windowFactory;
    std::unique_ptr<AccessibilityPermissionPromptWindowPresenting> m_activeWindow;
    std::uint64_t m_activeWindowNumber = 0;
    std::uint64_t m_windowsMade = 0;
};

}  // namespace lumaro
