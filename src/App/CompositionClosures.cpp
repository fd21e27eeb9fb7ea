#include "App/CompositionClosures.h"

#include "Services/Accessibility/AccessibilityPermissionController.h"

#include <algorithm>

namespace lumaro::compositionClosures {

std::optional<DisplayInfo> displayContaining(const std::vector<DisplayInfo>& displays, Point point)
{
    const auto found = std::find_if(displays.begin(), displays.end(),
        [point](const DisplayInfo& display) { return display.frame.contains(point); });
    if (found == displays.end())
        return std::nullopt;
    return *found;
}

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
