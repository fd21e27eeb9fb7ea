#pragma once

#include "App/CommandHandler.h"
#include "Platform/RandrScreenChangeWatcher.h"
#include "Platform/X11Connection.h"
#include "Services/CursorMover.h"
#include "Services/HotkeyManager.h"
#include "Services/RandrScreenProvider.h"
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
    std::unique_ptr<X11Connection> m_x11;
    SettingsStore m_settingsStore;
    RandrScreenProvider m_screenProvider;
    ScreenManager m_screenManager;
    RandrScreenChangeWatcher m_screenChangeWatcher;
    SystemCursorController m_cursorController;
    SystemWindowLocator m_windowLocator;
    CursorMover m_cursorMover;
    CommandHandler m_commandHandler;
    HotkeyManager m_hotkeyManager;
};

}  // namespace lumaro
