#pragma once

#include "Services/Accessibility/AccessibilityPermissionController.h"

#include <QStringList>

namespace lumaro {

// Answers as configured and writes every call into a log that the test may share with other recorders.
class FakeAccessibilityTrustProvider final : public AccessibilityTrustProviding {
public:
    explicit FakeAccessibilityTrustProvider(QStringList& log)
        : m_log(log)
    {
    }

    // None: the system does not answer.
    std::optional<bool> trusted = false;
    // What the system does when asked for access: grant it or leave it as it is.
    bool grantsOnRequest = false;
    bool screenReaderEnabled = false;
    bool repairable = true;
    bool resetSucceeds = true;
    bool opensSystemSettings = true;

    AccessibilityTrust readTrust() override
    {
        m_log << QStringLiteral("readTrust");
        return {trusted, screenReaderEnabled};
    }
    AccessibilityTrust requestAccess() override
    {
        m_log << QStringLiteral("requestAccess");
        if (grantsOnRequest)
            trusted = true;
        return {trusted, screenReaderEnabled};
    }
    void setTrustChangeHandler(TrustChanged handler) override { m_trustChanged = std::move(handler); }
    // The system's answer to an earlier read arrives.
    void announce() const { m_trustChanged({trusted, screenReaderEnabled}); }
    bool canRepairAccess() override { return repairable; }
    bool resetAccessibilityRecord(const QString& bundleIdentifier) override
    {
        m_log << QStringLiteral("reset ") + bundleIdentifier;
        return resetSucceeds;
    }
    bool openSystemSettings() override
    {
        m_log << QStringLiteral("openSystemSettings");
        return opensSystemSettings;
    }

private:
    QStringList& m_log;
    TrustChanged m_trustChanged;
};

}  // namespace lumaro
