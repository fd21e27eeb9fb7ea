#include "App/CompositionClosures.h"

#include "Services/Accessibility/AccessibilityPermissionController.h"

namespace lumaro::compositionClosures {

bool isAuthorized(const AccessibilityPermissionController& permissionController)
{
    return permissionController.status() == AccessibilityPermissionStatus::authorized;
}

bool canUseActiveWindowFocus(AccessibilityPermissionController& permissionController)
{
    permissionController.refresh();
    return isAuthorized(permissionController);
}

}  // namespace lumaro::compositionClosures
