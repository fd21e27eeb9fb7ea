/*
 * Keeps the tray icon in step with the settings and the language, and opens the menu from it. Both
 * change signals lead to updatePresence(), which sets tooltip and visibility together and is also
 * called once at construction. A message's click callback waits in m_messageClicked until it is
 * used or replaced.
 */
#include "Views/Menu/MenuBarExtra.h"

#include "Platform/Localizer.h"
#include "Platform/LogCategories.h"
#include "Settings/SettingsStore.h"
#include "Views/Shell/SceneLanguage.h"

#include <QCursor>

namespace lumaro {

MenuBarExtra::MenuBarExtra(SettingsStore& settingsStore, std::unique_ptr<MenuBarContentView> menu,
    const SceneLanguage& language, QObject* parent)
    : QObject(parent)
    , m_settingsStore(settingsStore)
    , m_menu(std::move(menu))
    , m_language(language)
    , m_trayIcon(QIcon(QStringLiteral(":/icons/lumaro-tray.svg")))
    , m_log(logCategory::tray)
{
    m_trayIcon.setContextMenu(m_menu.get());
    connect(&m_trayIcon, &QSystemTrayIcon::activated, this, &MenuBarExtra::activated);
    connect(&m_trayIcon, &QSystemTrayIcon::messageClicked, this, [this] {
        // The callback is taken out before it runs, so it runs at most once and may itself show
        // another message without losing the new callback.
        if (auto clicked = std::exchange(m_messageClicked, nullptr))
            clicked();
    });
    connect(&settingsStore, &SettingsStore::showMenuBarIconChanged, this, &MenuBarExtra::updatePresence);
    connect(&language, &SceneLanguage::changed, this, &MenuBarExtra::updatePresence);
    updatePresence();
}

MenuBarExtra::~MenuBarExtra()
{
    // The tray icon merely borrows the menu, which m_menu owns, so it is detached while both still
    // exist.
    m_trayIcon.setContextMenu(nullptr);
}

void MenuBarExtra::updatePresence()
{
    m_trayIcon.setToolTip(m_language.localizer().text(QT_TRANSLATE_NOOP("Lumaro", "Lumaro")));
    const bool shown = m_settingsStore.showMenuBarIcon();
    m_trayIcon.setVisible(shown);
    // The flag keeps later setting or language changes from logging the notice again.
    if (shown && !m_reportedMissingTray && !QSystemTrayIcon::isSystemTrayAvailable()) {
        m_reportedMissingTray = true;
        qCInfo(m_log) << "No system tray is running; Lumaro keeps running without its tray icon and shows it"
                         " once a tray starts. Launching Lumaro again opens its settings.";
    }
}

bool MenuBarExtra::showMessage(const QString& title, const QString& message, std::function<void()> clicked)
{
    if (!m_trayIcon.isVisible() || !QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    // There is room for one callback: a newer message replaces the older one's. A call that
    // returns false above leaves the waiting callback untouched.
    m_messageClicked = std::move(clicked);
    m_trayIcon.showMessage(title, message, QSystemTrayIcon::Information);
    return true;
}

void MenuBarExtra::activated(QSystemTrayIcon::ActivationReason reason)
{
    // The context-menu click opens the menu by itself; a plain click opens it too.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        m_menu->popup(QCursor::pos());
}

}  // namespace lumaro
