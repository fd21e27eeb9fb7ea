#pragma once

// Seam: the prompt controller makes and shows its panel through these.

#include "Models/AppearanceMode.h"

#include <functional>
#include <memory>

namespace lumaro {

// A permission prompt panel on screen.
class AccessibilityPermissionPromptWindowPresenting {
public:
    virtual ~AccessibilityPermissionPromptWindowPresenting() = default;

    // Moves the panel to the pointer's screen, brings it to the front and fades it in.
    virtual void show() = 0;
    // Fades the panel out, or takes it off screen at once.
    virtual void dismiss(bool animated) = 0;
};

// Makes permission prompt panels. A panel may outlive the last reference to it until it has faded out.
class AccessibilityPermissionPromptWindowBuilding {
public:
    virtual ~AccessibilityPermissionPromptWindowBuilding() = default;

    virtual std::unique_ptr<AccessibilityPermissionPromptWindowPresenting> makeWindow(
        AppearanceMode appearance, std::function<void()> onCancel, std::function<void()> onGrantPermission)
        = 0;
};

}  // namespace lumaro
