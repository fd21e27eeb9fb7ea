#pragma once

#include "Views/Menu/MenuBarContentView.h"

#include <QLoggingCategory>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

namespace lumaro {

class SceneLanguage;
class SettingsStore;

// The tray item: Lumaro's symbol in the desktop's tray (a StatusNotifierItem host or an XEmbed system
// tray), present exactly while showMenuBarIcon is on, opening the menu on either click. Without a tray
// the program keeps running and says so once; a tray that starts later picks the item up.
class MenuBarExtra final : public QObject {
    Q_OBJECT
public:
    MenuBarExtra(SettingsStore& settingsStore, std::unique_ptr<MenuBarContentView> menu,
        const SceneLanguage& language, QObject* parent = nullptr);
    ~MenuBarExtra() override;

    MenuBarContentView& menu() const { return *m_menu; }

    // Shows a message at the tray icon; `clicked` runs when the user clicks it. False while no icon is
    // in a tray.
    bool showMessage(const QString& title, const QString& message, std::function<void()> clicked);

private:
    void updatePresence();
    void activated(QSystemTrayIcon::ActivationReason reason);

    SettingsStore& m_settingsStore;
    std::unique_ptr<MenuBarContentView> m_menu;
    const SceneLanguage& m_language;
    QSystemTrayIcon m_trayIcon;
    bool m_reportedMissingTray = false;
    std::function<void()> m_messageClicked;
    QLoggingCategory m_log;
};

}  // namespace lumaro
