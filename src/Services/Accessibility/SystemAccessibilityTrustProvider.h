#pragma once

#include "Services/Accessibility/AccessibilityPermissionController.h"

#include <QDBusConnection>

namespace lumaro {

// Access to other applications' controls on a Linux desktop: granted while the accessibility bus is
// reachable and the desktop's accessibility switch (or its screen-reader switch) is on. Every D-Bus call
// is bounded by a short timeout, so a missing or hung bus never stalls the caller. There is no
// per-application permission record to repair.
class SystemAccessibilityTrustProvider final : public AccessibilityTrustProviding {
public:
    // The session bus carries the accessibility bus launcher and its status switches.
    explicit SystemAccessibilityTrustProvider(QDBusConnection sessionBus = QDBusConnection::sessionBus());

    bool isTrusted() override;
    // Switches the desktop-wide accessibility switch on (it persists) and reads access again.
    bool requestAccess() override;
    bool isScreenReaderEnabled() override;
    bool canRepairAccess() override { return false; }
    bool resetAccessibilityRecord(const QString&) override { return false; }
    // Starts the first known desktop accessibility settings program found on PATH.
    bool openSystemSettings() override;

private:
    struct StatusSwitches {
        bool isEnabled = false;
        bool screenReaderEnabled = false;
    };

    std::optional<StatusSwitches> readStatusSwitches();
    bool accessibilityBusRuns();

    QDBusConnection m_sessionBus;
};

}  // namespace lumaro
