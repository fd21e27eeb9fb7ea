#pragma once

#include "Models/DisplayInfo.h"
#include "Models/Geometry.h"

#include <optional>
#include <vector>

namespace lumaro {

class AccessibilityPermissionController;

// The rules behind the composition root's provider closures, taken apart from the system so they can
// be tested. Each reads the service it is given at the moment it is called.
namespace compositionClosures {

// The pointer display of the App Finder: the first display, in list order, whose frame contains the
// point (minimum edges inside, maximum edges outside); none when no frame contains it.
std::optional<DisplayInfo> displayContaining(const std::vector<DisplayInfo>& displays, Point point);

// For the focus coordinator and the window-move manager: the status last read, without asking the
// system again.
bool isAuthorized(const AccessibilityPermissionController& permissionController);

// For the cursor mover and the App Finder: reads the trust again first, so a permission granted in
// the system settings counts from the next request on.
bool canUseActiveWindowFocus(AccessibilityPermissionController& permissionController);

}  // namespace compositionClosures

}  // namespace lumaro
