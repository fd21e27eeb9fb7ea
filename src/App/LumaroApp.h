#pragma once

#include "App/CommandHandler.h"
#include "Platform/DesktopPortalSettings.h"
#include "Platform/Localizer.h"
#include "Platform/RandrScreenChangeWatcher.h"
#include "Platform/X11Connection.h"
#include "Services/AccessibilityPermissionController.h"
#include "Services/AccessibilityPermissionPromptController.h"
#include "Services/CursorMover.h"
#include "Services/HotkeyManager.h"
#include "Services/OverlayWindowController.h"
#include "Services/RandrScreenProvider.h"
#include "Services/Scheduler.h"
#include "Services/ScreenManager.h"
#include "Services/SystemCursorController.h"
#include "Services/SystemWindowLocator.h"
#include "Settings/SettingsStore.h"
#include "Settings/UserDefaults.h"

#include <memory>

namespace lumaro {

// The composition root: builds every long-lived service in a fixed order, hands each its
// collaborators and closures, and keeps them for the life of the process.
class LumaroApp {
public:
    // x11 serves the main-thread adapters; screenChanges is read for configuration changes.
    LumaroApp(UserDefaults& defaults, std::unique_ptr<X11Connection> x11,
              std::unique_ptr<X11Connection> screenChanges);

    // Called once the event loop runs: registers the global shortcuts.
    void start();

private:
    bool canUseActiveWindowFocus();

    std::unique_ptr<X11Connection> m_x11;
    // Overlays and prompts follow the system's language and colour scheme.
    Localizer m_systemLocalizer;
    DesktopPortalSettings m_desktopSettings;
    TimerScheduler m_scheduler;
    SettingsStore m_settingsStore;
    AccessibilityPermissionController m_permissionController;
    AccessibilityPermissionPromptController m_permissionPromptController;
    RandrScreenProvider m_screenProvider;
    ScreenManager m_screenManager;
    RandrScreenChangeWatcher m_screenChangeWatcher;
    SystemCursorController m_cursorController;
    OverlayWindowController m_overlayWindowController;
    SystemWindowLocator m_windowLocator;
    CursorMover m_cursorMover;
    CommandHandler m_commandHandler;
    HotkeyManager m_hotkeyManager;
};

}  // namespace lumaro
