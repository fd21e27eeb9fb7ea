#pragma once

#include "Platform/AtSpi/AtSpiLauncherStatus.h"
#include "Services/Accessibility/AccessibilityPermissionController.h"

#include <QDBusConnection>

#include <chrono>

namespace lumaro {

// Access to other applications' controls on a Linux desktop: granted while the desktop's accessibility
// switch (or its screen-reader switch) is on and its launcher hands out the accessibility bus, as the
// launcher last told it. A read never waits: the launcher's answers are kept current in the background
// (AtSpiLauncherStatus), so a window command or a focus landing costs nothing here, and a launcher that
// does not answer leaves the state as it was, or not known when it never answered. A hung bus is a
// passing fault, which the focus return rides out within its own deadline, not a permission the user
// could give. Asking for access waits for the launcher at most `switchDeadline`. There is no
// per-application permission record to repair.
class SystemAccessibilityTrustProvider final : public AccessibilityTrustProviding {
public:
    // Long enough for a busy local bus, short enough that a hung launcher never freezes the program.
    static constexpr std::chrono::milliseconds callTimeout {150};
    static constexpr std::chrono::milliseconds switchDeadline {500};

    // The session bus carries the accessibility bus launcher and its status switches.
    explicit SystemAccessibilityTrustProvider(QDBusConnection sessionBus = QDBusConnection::sessionBus());

    AccessibilityTrust readTrust() override;
    // Switches the desktop-wide accessibility switch on (it persists) and reads access again.
    AccessibilityTrust requestAccess() override;
    void setTrustChangeHandler(TrustChanged handler) override;
    bool canRepairAccess() override { return false; }
    bool resetAccessibilityRecord(const QString&) override { return false; }
    // Starts the first known desktop accessibility settings program found on PATH.
    bool openSystemSettings() override;

private:
    AccessibilityTrust trust() const;

    AtSpiLauncherStatus m_launcher;
    TrustChanged m_trustChanged;
};

}  // namespace lumaro
