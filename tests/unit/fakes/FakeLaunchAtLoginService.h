/*
 * Simulates the desktop's login item for tests, holding its status in a plain field. Registering
 * and unregistering first write to the caller's log, then either return the configured failure or
 * change the status that later reads see.
 */
#pragma once

#include "Settings/LaunchAtLoginServicing.h"

#include <QStringList>

namespace lumaro {

// Answers as configured and records every call; a registration or removal that succeeds moves the
// status to what the desktop would then report.
class FakeLaunchAtLoginService final : public LaunchAtLoginServicing {
public:
    explicit FakeLaunchAtLoginService(QStringList& log)
        : m_log(log)
    {
    }

    LaunchAtLoginStatus currentStatus = LaunchAtLoginStatus::disabled;
    // A value here is returned as the failure and leaves currentStatus untouched; empty means
    // success.
    std::optional<QString> registerFailure;
    std::optional<QString> unregisterFailure;
    // Lets a registration succeed and still end in a status other than enabled.
    LaunchAtLoginStatus statusAfterRegister = LaunchAtLoginStatus::enabled;
    std::optional<QString> reasonUnavailable;

    LaunchAtLoginStatus status() const override
    {
        m_log << QStringLiteral("status");
        return currentStatus;
    }
    std::optional<QString> unavailableReason() const override { return reasonUnavailable; }
    std::optional<QString> registerLoginItem() override
    {
        m_log << QStringLiteral("register");
        if (!registerFailure)
            currentStatus = statusAfterRegister;
        return registerFailure;
    }
    std::optional<QString> unregisterLoginItem() override
    {
        m_log << QStringLiteral("unregister");
        if (!unregisterFailure)
            currentStatus = LaunchAtLoginStatus::disabled;
        return unregisterFailure;
    }
    bool openSystemSettings() override
    {
        m_log << QStringLiteral("openSystemSettings");
        return true;
    }

private:
    // Owned by the test, which must keep it alive as long as this object.
    QStringList& m_log;
};

}  // namespace lumaro
