/*
 * Decides whether a window command may run, judging by the accessibility status: two of the checks
 * refresh that status first, and the last of them presents the prompt when the answer is no.
 */
#include "App/CompositionClosures.h"

#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Accessibility/AccessibilityPermissionPromptController.h"

namespace lumaro::compositionClosures {

bool mayUseAccessibility(const AccessibilityPermissionController& permissionController)
{
    return permissionController.status() != AccessibilityPermissionStatus::notAuthorized;
}

bool canUseActiveWindowFocus(AccessibilityPermissionController& permissionController)
{
    permissionController.refresh();
    return mayUseAccessibility(permissionController);
}

bool passesPermissionGate(AccessibilityPermissionController& permissionController,
    AccessibilityPermissionPromptController& permissionPromptController)
{
    if (canUseActiveWindowFocus(permissionController))
        return true;
    // The result is false whatever the prompt leads to, so the command needs another request.
    permissionPromptController.present();
    return false;
}

}  // namespace lumaro::compositionClosures
