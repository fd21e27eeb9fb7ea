#pragma once

#include "Platform/Ewmh/EwmhActivation.h"
#include "Platform/Ewmh/EwmhTaskbarState.h"
#include "Platform/X11/X11ServerClock.h"
#include "Services/Shell/SettingsWindowLocating.h"

#include <QLoggingCategory>

#include <functional>
#include <memory>

class QWidget;

namespace lumaro {

// The settings window of the settings host: shown once the window manager has taken it, fronted through
// the window manager with the server's current time, and watched for being closed.
class SystemSettingsWindowLocator final : public SettingsWindowLocating {
public:
    // `settingsWindow` answers the host's settings window, or nullptr while there is none. The
    // connection's events must be read by no one else.
    SystemSettingsWindowLocator(std::unique_ptr<X11Connection> x11, std::function<QWidget*()> settingsWindow);
    ~SystemSettingsWindowLocator() override;

    std::optional<SettingsWindowHandle> shownSettingsWindow() const override;
    void bringToFront(SettingsWindowHandle window) override;
    std::unique_ptr<WindowCloseSubscription> observeClose(
        SettingsWindowHandle window, std::function<void()> onClose) override;

private:
    QWidget* windowFor(SettingsWindowHandle handle) const;

    std::unique_ptr<X11Connection> m_x11;
    X11ServerClock m_clock;
    EwmhActivation m_activation;
    EwmhTaskbarState m_taskbarState;
    std::function<QWidget*()> m_settingsWindow;
    QLoggingCategory m_log;
};

}  // namespace lumaro
