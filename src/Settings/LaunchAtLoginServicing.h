#pragma once

// Seam: the desktop's login-item service; tests record the calls.

#include "Settings/LaunchAtLoginStatus.h"

#include <QString>

#include <optional>

namespace lumaro {

class LaunchAtLoginServicing {
public:
    virtual ~LaunchAtLoginServicing() = default;

    virtual LaunchAtLoginStatus status() const = 0;
    // While the status is unavailable, why, for the user; none when there is nothing to say.
    virtual std::optional<QString> unavailableReason() const = 0;
    // Each answers none on success, else a description of the failure for the user.
    virtual std::optional<QString> registerLoginItem() = 0;
    virtual std::optional<QString> unregisterLoginItem() = 0;
    // Opens the desktop's startup-applications settings; false when none could be started.
    virtual bool openSystemSettings() = 0;
};

}  // namespace lumaro
