#pragma once

namespace lumaro {

class AccessibilityPermissionController;

// The rules behind the composition root's provider closures, taken apart from the system so they can
// be tested. Each reads the service it is given at the moment it is called.
namespace compositionClosures {

// For the focus coordinator and the window-move manager: the status last read, without asking the
// system again.
bool isAuthorized(const AccessibilityPermissionController& permissionController);

// For the cursor mover and the App Finder: reads the trust again first, so a permission granted in
// the system settings counts from the next request on.
bool canUseActiveWindowFocus(AccessibilityPermissionController& permissionController);

}  // namespace compositionClosures

}  // namespace lumaro
