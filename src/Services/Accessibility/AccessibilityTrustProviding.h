#pragma once

// Seam: what the permission controller asks the system.

#include <QString>

#include <functional>
#include <optional>

namespace lumaro {

// One reading of the system's accessibility state: both answers come from the same look.
struct AccessibilityTrust {
    // Whether access to other applications' controls is granted; none while the system has not told.
    std::optional<bool> trusted;
    // Whether a screen reader runs.
    bool screenReaderEnabled = false;

    friend bool operator==(const AccessibilityTrust&, const AccessibilityTrust&) = default;
};

// What the system says about this program's right to read other applications' controls.
class AccessibilityTrustProviding {
public:
    using TrustChanged = std::function<void(const AccessibilityTrust&)>;

    virtual ~AccessibilityTrustProviding() = default;

    // The state as the system last told it, at once and without any prompt; the system is asked again, and
    // a different answer comes later through the change handler.
    virtual AccessibilityTrust readTrust() = 0;
    // Asks the system for access and reads the state as it is now.
    virtual AccessibilityTrust requestAccess() = 0;
    // Called on the main thread whenever the state the system tells differs from the one before.
    virtual void setTrustChangeHandler(TrustChanged handler) = 0;
    // Whether the system keeps a per-application permission record that resetAccessibilityRecord can remove.
    virtual bool canRepairAccess() = 0;
    // Removes the permission record of the application; true only when that verifiably succeeded.
    virtual bool resetAccessibilityRecord(const QString& bundleIdentifier) = 0;
    // Opens the system's accessibility settings; true when a settings program was started.
    virtual bool openSystemSettings() = 0;
};

}  // namespace lumaro
