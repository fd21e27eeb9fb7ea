#pragma once

#include "Settings/LaunchAtLoginServicing.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace lumaro {

// Turns launch at login on and off and publishes its status and the last failure. The status is read
// at construction and again whenever the application becomes active, so a change made in the
// desktop's startup settings shows when the user comes back.
class LaunchAtLoginController final : public QObject {
    Q_OBJECT

public:
    explicit LaunchAtLoginController(
        std::unique_ptr<LaunchAtLoginServicing> service, QObject* parent = nullptr);

    LaunchAtLoginStatus status() const { return m_status; }
    // The description of the last failed change, shown as it stands.
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    // While the status is unavailable, why, in the current language; none otherwise.
    std::optional<QString> unavailableReason() const;

    // Reads the status again; a status that is enabled or disabled clears a stale failure.
    void refresh();
    // The switch: true to start at login.
    void setEnabled(bool enabled);
    // The "Open Login Items" button; false when no startup settings program was found.
    bool openSystemSettings();

public slots:
    // The application turned active: re-read the status once the current event is done.
    void applicationBecameActive();

signals:
    void statusChanged(lumaro::LaunchAtLoginStatus status);
    void errorMessageChanged(const std::optional<QString>& errorMessage);

private:
    void updateStatus();
    void setErrorMessage(std::optional<QString> message);

    std::unique_ptr<LaunchAtLoginServicing> m_service;
    LaunchAtLoginStatus m_status;
    std::optional<QString> m_errorMessage;
};

}  // namespace lumaro
