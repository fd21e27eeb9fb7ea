#pragma once

namespace lumaro {

class AccessibilityPermissionController;
class AccessibilityPermissionPromptController;

// The rules behind the composition root's provider closures, taken apart from the system so they can
// be tested. Each reads the service it is given at the moment it is called. Only the system's word that
// the accessibility permission is missing stops a command: a state not known (a bus that does not answer)
// lets it run and meet its real outcome.
namespace compositionClosures {

// For the focus coordinator and the window-move manager: the status last read, without asking the
// system again.
bool mayUseAccessibility(const AccessibilityPermissionController& permissionController);

// For the cursor mover and the App Finder: reads the trust again first, so a permission granted in
// the system settings counts from the next request on.
bool canUseActiveWindowFocus(AccessibilityPermissionController& permissionController);

// For the command handler, before a window command: reads the trust again; when the permission is
// missing, shows the prompt instead of the command.
bool passesPermissionGate(AccessibilityPermissionController& permissionController,
    AccessibilityPermissionPromptController& permissionPromptController);

}  // namespace compositionClosures

}  // namespace lumaro
