#pragma once

#include "Views/Menu/MenuBarContentView.h"

#include <QObject>
#include <QSystemTrayIcon>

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

private:
    void updatePresence();
    void activated(QSystemTrayIcon::ActivationReason reason);

    SettingsStore& m_settingsStore;
    std::unique_ptr<MenuBarContentView> m_menu;
    const SceneLanguage& m_language;
    QSystemTrayIcon m_trayIcon;
    bool m_reportedMissingTray = false;
};

}  // namespace lumaro
