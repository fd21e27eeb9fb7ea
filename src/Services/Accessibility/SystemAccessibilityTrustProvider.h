#pragma once

#include "Platform/Process/WorkerThread.h"
#include "Services/Accessibility/AccessibilityPermissionController.h"

#include <QDBusConnection>

#include <chrono>
#include <memory>
#include <optional>

namespace lumaro {

// Access to other applications' controls on a Linux desktop: granted while the desktop's accessibility
// switch (or its screen-reader switch) is on and its launcher hands out the accessibility bus. Whether that
// bus answers at the moment is no part of it: a hung bus is a passing fault, which the focus return rides
// out within its own deadline, not a permission the user could give. The D-Bus work runs
// on a thread kept for it and the caller waits for it at most `answerDeadline`: Qt's D-Bus thread, which
// every connection of the process shares, may itself be held up by a hung bus. Unanswered in time means
// not granted; while an earlier read is still stuck, no new one starts, and a read stuck when the provider
// goes is abandoned to end with the process. There is no per-application permission record to repair.
class SystemAccessibilityTrustProvider final : public AccessibilityTrustProviding {
public:
    // The session bus carries the accessibility bus launcher and its status switches.
    static constexpr std::chrono::milliseconds defaultAnswerDeadline {500};

    explicit SystemAccessibilityTrustProvider(QDBusConnection sessionBus = QDBusConnection::sessionBus(),
        std::chrono::milliseconds answerDeadline = defaultAnswerDeadline);

    AccessibilityTrust readTrust() override;
    // Switches the desktop-wide accessibility switch on (it persists) and reads access again.
    AccessibilityTrust requestAccess() override;
    bool canRepairAccess() override { return false; }
    bool resetAccessibilityRecord(const QString&) override { return false; }
    // Starts the first known desktop accessibility settings program found on PATH.
    bool openSystemSettings() override;

private:
    struct Reading {
        bool isEnabled = false;
        bool screenReaderEnabled = false;
        bool hasBus = false;
    };
    struct PendingReading;

    static AccessibilityTrust trustOf(const std::optional<Reading>& reading);
    // Runs on a worker: switches the accessibility on first when asked, then reads everything.
    static std::optional<Reading> readNow(const QDBusConnection& sessionBus, bool switchOn);
    std::optional<Reading> read(bool switchOn = false);

    QDBusConnection m_sessionBus;
    std::chrono::milliseconds m_answerDeadline;
    std::shared_ptr<PendingReading> m_pending;
    WorkerThread m_reader;
};

}  // namespace lumaro
