#pragma once

#include "App/CommandHandler.h"
#include "Platform/AtSpi/AccessibleFocusCache.h"
#include "Platform/AtSpi/AtSpiBusConnection.h"
#include "Platform/AtSpi/AtSpiFocusListener.h"
#include "Platform/DBus/DesktopPortalSettings.h"
#include "Platform/Ewmh/EwmhWindowSystemPool.h"
#include "Platform/Localizer.h"
#include "Platform/Randr/RandrScreenChangeWatcher.h"
#include "Platform/X11/X11ApplicationWindows.h"
#include "Platform/X11/X11Connection.h"
#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Accessibility/AccessibilityPermissionPromptController.h"
#include "Services/Accessibility/ActiveWindowFocusCoordinator.h"
#include "Services/Accessibility/SystemActiveWindowFocusPerformer.h"
#include "Services/Accessibility/SystemAppActivator.h"
#include "Services/AppFinder/AppFinderManager.h"
#include "Services/AppFinder/SystemAppCandidateProvider.h"
#include "Services/Displays/CursorMover.h"
#include "Services/Displays/RandrScreenProvider.h"
#include "Services/Displays/ScreenManager.h"
#include "Services/Displays/SystemCursorController.h"
#include "Services/Displays/SystemWindowLocator.h"
#include "Services/Overlays/OverlayWindowController.h"
#include "Services/Shell/AppVisibilityController.h"
#include "Services/Shell/ApplicationLaunchNotifier.h"
#include "Services/Shell/LaunchWindowGate.h"
#include "Services/Shell/MenuBarServices.h"
#include "Services/Shell/SettingsWindowActivator.h"
#include "Services/Shell/SystemSettingsWindowLocator.h"
#include "Services/Shell/SystemTrayHostWatcher.h"
#include "Services/Shell/X11DockIconVisibilityApplier.h"
#include "Services/Shortcuts/HotkeyManager.h"
#include "Services/Shortcuts/SystemKeyboardShortcutSettingsOpener.h"
#include "Services/Timing/Clock.h"
#include "Services/Timing/Scheduler.h"
#include "Services/Updates/AppUpdateController.h"
#include "Services/WindowControl/ActiveWindowMoveManager.h"
#include "Services/WindowControl/SystemAXWindowMover.h"
#include "Services/WindowControl/SystemActiveApplicationProvider.h"
#include "Settings/LaunchAtLoginController.h"
#include "Settings/SettingsStore.h"
#include "Settings/UserDefaults.h"
#include "Views/Menu/MenuBarExtra.h"
#include "Views/Overlays/PanelEnvironment.h"
#include "Views/SettingsWindow/SettingsWindowHost.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <array>
#include <memory>

namespace lumaro {

class X11AppFinderCycleHotkeyRegistrar;
class X11HotkeyRegistrar;

// The composition root: builds every long-lived service in a fixed order, hands each its
// collaborators and closures, and keeps them for the life of the process. The global shortcuts come
// first: they are registered as soon as the settings and the displays are read, before the services
// that carry out their commands, so a key pressed while the program starts is held for it and served
// on the event loop's first turn; the tray, its menu and the settings window follow on that turn.
// What the window commands and focus returns use on worker threads is shared with them: one abandoned on a
// hung window manager or bus may end after this object has gone.
class LumaroApp {
public:
    // The X connections of the main-thread adapters; the ones that read events or wait for
    // answers of their own get a connection each.
    struct Connections {
        std::unique_ptr<X11Connection> main;
        std::unique_ptr<X11Connection> screenChanges;
        std::unique_ptr<X11Connection> activation;
        std::unique_ptr<X11Connection> activeApplication;
        std::unique_ptr<X11Connection> settingsWindow;
        std::unique_ptr<X11Connection> clientWindows;

        // The connections made but not set up, in the order of the fields above.
        using Made = std::array<X11Connection::Made, 6>;

        // Makes them: reads the environment (X11Connection::connect()).
        static Made connect();
        // Sets them all up, or none with the reason in error; talks only to the X server.
        static std::optional<Connections> open(Made made, QString* error);
    };

    LumaroApp(UserDefaults& defaults, Connections connections, const DistributionConfiguration& distribution);

    // Called once the event loop runs, after the key presses that came meanwhile: builds the remaining
    // state objects and the scenes and announces the end of launching; the settings window then opens
    // on the Settings page when no tray comes up to show the tray icon.
    void start();
    // What a second launch asks of the running instance: open the settings window and bring it to the
    // front, so the program stays reachable with its tray icon hidden or no tray at all. A request
    // before the scenes exist is carried out once they do.
    void openPreferences();

    // The installed update to start once the event loop has ended, if one was installed.
    const std::optional<QString>& relaunchProgram() const { return m_relaunchProgram; }

private:
    std::unique_ptr<X11HotkeyRegistrar> makeHotkeyRegistrar();
    // Built and started: the shortcuts are registered on return.
    std::unique_ptr<HotkeyManager> makeStartedHotkeyManager();
    std::unique_ptr<AppUpdateController> makeAppUpdateController();
    // What every panel reads of the desktop.
    PanelEnvironment panelEnvironment();
    std::unique_ptr<X11AppFinderCycleHotkeyRegistrar> makeCycleHotkeyRegistrar();

    std::unique_ptr<X11Connection> m_x11;
    // Overlays and prompts follow the system's language and colour scheme.
    Localizer m_systemLocalizer;
    X11ApplicationWindows m_applicationWindows;
    TimerScheduler m_scheduler;
    std::shared_ptr<SteadyClock> m_clock = std::make_shared<SteadyClock>();
    // The window mover's and the focus performer's X connections, kept open between commands.
    std::shared_ptr<EwmhWindowSystemPool> m_windowSystems = std::make_shared<EwmhWindowSystemPool>();
    // Owned by the shortcut manager and the App Finder manager; their latest key press stamps activations.
    X11HotkeyRegistrar* m_hotkeyRegistrar = nullptr;
    X11AppFinderCycleHotkeyRegistrar* m_cycleHotkeyRegistrar = nullptr;

    UserDefaults& m_defaults;
    DistributionConfiguration m_distribution;
    SettingsStore m_settingsStore;
    // Watching before the displays are first read: a monitor or a panel that changes while the program
    // starts, as at login, is read again on the event loop's first turns instead of staying stale.
    RandrScreenChangeWatcher m_screenChangeWatcher;
    RandrScreenProvider m_screenProvider;
    ScreenManager m_screenManager;
    // First of the rest: what it needs to register is read by now, and nothing after it waits on a
    // registration. Its commands reach the command handler, built further down, only through the event
    // loop, which runs once everything here exists.
    std::unique_ptr<HotkeyManager> m_hotkeyManager;
    // Asks the desktop portal and waits for its answers.
    DesktopPortalSettings m_desktopSettings;
    LaunchAtLoginController m_launchAtLoginController;
    AccessibilityPermissionController m_permissionController;
    SystemKeyboardShortcutSettingsOpener m_keyboardShortcutSettings;
    AccessibilityPermissionPromptController m_permissionPromptController;
    SystemCursorController m_cursorController;
    OverlayWindowController m_overlayWindowController;
    // Kept open between focus returns.
    std::shared_ptr<AtSpiBusConnection> m_accessibilityBus = std::make_shared<AtSpiBusConnection>();
    // Where each application's focus is, as the listener hears it announced; focus returns read it.
    std::shared_ptr<AccessibleFocusCache> m_accessibleFocus = std::make_shared<AccessibleFocusCache>();
    std::shared_ptr<AtSpiFocusListener> m_focusListener;
    std::shared_ptr<SystemActiveWindowFocusPerformer> m_focusPerformer;
    // The App Finder's candidates and its activation read the windows once a press through it.
    ClientWindowCache m_clientWindows;
    SystemAppActivator m_appActivator;
    ActiveWindowFocusCoordinator m_focusCoordinator;
    SystemActiveApplicationProvider m_activeApplicationProvider;
    std::shared_ptr<SystemAXWindowMover> m_windowMover;
    ActiveWindowMoveManager m_windowMoveManager;
    SystemWindowLocator m_windowLocator;
    CursorMover m_cursorMover;
    SystemAppCandidateProvider m_candidateProvider;
    AppFinderManager m_appFinderManager;
    CommandHandler m_commandHandler;
    // The menu and the settings window follow the language and appearance settings.
    SceneLanguage m_sceneLanguage;
    SceneColorScheme m_sceneColorScheme;
    ApplicationLaunchNotifier m_launchNotifier;
    X11DockIconVisibilityApplier m_dockIconApplier;
    SystemSettingsWindowLocator m_settingsWindowLocator;
    SettingsWindowActivator m_settingsWindowActivator;
    SystemTrayHostWatcher m_trayHosts;
    LaunchWindowGate m_launchWindowGate;

    // Lazy: built by start(), in this order.
    std::unique_ptr<AppVisibilityController> m_appVisibilityController;
    std::unique_ptr<AppUpdateController> m_appUpdateController;
    std::optional<QString> m_relaunchProgram;

    // The scenes, built from the state objects once they all exist.
    std::unique_ptr<SettingsWindowHost> m_settingsWindowHost;
    std::unique_ptr<MenuBarServices> m_menuBarServices;
    std::unique_ptr<MenuBarExtra> m_menuBarExtra;
};

}  // namespace lumaro
