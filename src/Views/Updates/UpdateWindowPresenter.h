#pragma once

#include "Services/Updates/UpdateWindowPresenting.h"

#include <QLoggingCategory>

#include <functional>
#include <memory>

namespace lumaro {

class SceneColorScheme;
class SceneLanguage;
class UpdateWindow;

// Shows the update window in front, in the language and colours of the menu and the settings window, and
// leaves reminders at the tray icon.
class UpdateWindowPresenter final : public UpdateWindowPresenting {
public:
    // Shows a message at the tray icon and runs `clicked` when the user clicks it; false without a tray.
    using TrayMessage
        = std::function<bool(const QString& title, const QString& message, std::function<void()> clicked)>;

    UpdateWindowPresenter(
        const SceneLanguage& language, SceneColorScheme& colorScheme, TrayMessage trayMessage);
    ~UpdateWindowPresenter() override;

    void showOffer(const UpdateOffer& offer, Actions actions) override;
    void showProgress(qint64 received, qint64 total) override;
    void showInstalling() override;
    void showNotice(const UpdateNotice& notice, std::function<void()> dismissed) override;
    void close() override;
    void remind(const UpdateOffer& offer, std::function<void()> open) override;

private:
    UpdateWindow& window();
    void front();

    const SceneLanguage& m_language;
    SceneColorScheme& m_colorScheme;
    TrayMessage m_trayMessage;
    std::unique_ptr<UpdateWindow> m_window;
    QLoggingCategory m_log;
};

}  // namespace lumaro
