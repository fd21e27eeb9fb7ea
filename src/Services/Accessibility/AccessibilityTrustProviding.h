#pragma once

// Seam: what the permission controller asks the system.

#include <QString>

namespace lumaro {

// What the system says about this program's right to read other applications' controls.
class AccessibilityTrustProviding {
public:
    virtual ~AccessibilityTrustProviding() = default;

    // Whether access is granted, asked without any prompt.
    virtual bool isTrusted() = 0;
    // Asks the system for access and answers whether it is granted now.
    virtual bool requestAccess() = 0;
    // Whether a screen reader runs.
    virtual bool isScreenReaderEnabled() = 0;
    // Whether the system keeps a per-application permission record that resetAccessibilityRecord can remove.
    virtual bool canRepairAccess() = 0;
    // Removes the permission record of the application; true only when that verifiably succeeded.
    virtual bool resetAccessibilityRecord(const QString& bundleIdentifier) = 0;
    // Opens the system's accessibility settings; true when a settings program was started.
    virtual bool openSystemSettings() = 0;
};

}  // namespace lumaro
