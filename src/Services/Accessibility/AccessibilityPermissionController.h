#pragma once

#include "Services/Accessibility/AccessibilityTrustProviding.h"
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace lumaro {

// unknown: the system has not told yet (its accessibility bus does not answer, say). That is no missing
// permission: what needs the permission goes ahead and meets the system's real answer.
enum class AccessibilityPermissionStatus { authorized, notAuthorized, unknown };

// The one place that knows whether Lumaro may read other applications' controls. Every published value
// has a change signal, emitted on every assignment (equal values included). The provider's reads never
// wait for the system: what they say is the state as the system last told it, and a later answer that
// differs is published when it arrives. Nothing here prompts the user on its own: only requestAccess() and
// a successful repairAccess() ask the system for access.
class AccessibilityPermissionController final : public QObject {
    Q_OBJECT

public:
    // bundleIdentifier names the record a repair resets; none falls back to Lumaro's own identifier.
    AccessibilityPermissionController(std::unique_ptr<AccessibilityTrustProviding> provider,
        std::optional<QString> bundleIdentifier, QObject* parent = nullptr);

    AccessibilityPermissionStatus status() const { return m_status; }
    bool isVoiceOverEnabled() const { return m_isVoiceOverEnabled; }
    bool couldNotOpenSystemSettings() const { return m_couldNotOpenSystemSettings; }
    bool couldNotRepairAccess() const { return m_couldNotRepairAccess; }
    // Whether offering a repair makes sense on this system; views hide it otherwise.
    bool canRepairAccess() const { return m_provider->canRepairAccess(); }

    // Publishes access and the screen-reader state as the system last told them, both from one look, and
    // asks the system again, without prompting.
    void refresh();
    void requestAccess();
    // Resets the permission record, asks for access again when that worked, and always opens the settings.
    void repairAccess();
    void openSystemSettings();

signals:
    void statusChanged(lumaro::AccessibilityPermissionStatus status);
    void voiceOverEnabledChanged(bool enabled);
    void couldNotOpenSystemSettingsChanged(bool failed);
    void couldNotRepairAccessChanged(bool failed);

private:
    // Publishes one reading: the status, then the screen-reader state.
    void publish(const AccessibilityTrust& trust);
    void assignStatus(AccessibilityPermissionStatus status);
    void assignVoiceOverEnabled(bool enabled);
    void assignCouldNotOpenSystemSettings(bool failed);
    void assignCouldNotRepairAccess(bool failed);
    void clearRepairFailureWhenAuthorized();

    std::unique_ptr<AccessibilityTrustProviding> m_provider;
    QString m_bundleIdentifier;
    AccessibilityPermissionStatus m_status = AccessibilityPermissionStatus::unknown;
    bool m_isVoiceOverEnabled = false;
    bool m_couldNotOpenSystemSettings = false;
    bool m_couldNotRepairAccess = false;
};

}  // namespace lumaro
