#pragma once

#include <QStringList>

#include <functional>
#include <memory>

namespace lumaro {

class AccessibilityPermissionController;
class ActiveWindowMoveManager;
class AnimationClock;
class AppUpdateController;
class CursorMover;
class DesktopPortalSettings;
class HotkeyManager;
class KeyboardShortcutSettingsOpening;
class LaunchAtLoginController;
class Scheduler;
class SceneColorScheme;
class SceneLanguage;
class ScreenManager;
class SettingsStore;
class UserDefaults;

// The shared objects the settings window hands to its pages: the one instance of each, held by the
// application for the life of the process. Pages read them whenever they draw and change them only through
// their operations.
struct SettingsWindowEnvironment {
    // The window keeps its own tab selection here.
    UserDefaults& defaults;
    SettingsStore& settingsStore;
    ScreenManager& screenManager;
    CursorMover& cursorMover;
    HotkeyManager& hotkeyManager;
    LaunchAtLoginController& launchAtLoginController;
    AppUpdateController& updateController;
    AccessibilityPermissionController& permissionController;
    ActiveWindowMoveManager& windowMoveManager;
    // The desktop's keyboard-shortcut settings, for chords another program holds.
    KeyboardShortcutSettingsOpening& keyboardShortcutSettings;
    // The texts follow the language setting, the palette the appearance setting.
    const SceneLanguage& language;
    SceneColorScheme& colorScheme;
    // The desktop's animation switch (reduce motion) and its changes.
    const DesktopPortalSettings& desktopSettings;
    // Time for the Quick Tour's autoplay and animations.
    Scheduler& scheduler;
    std::function<std::unique_ptr<AnimationClock>()> makeAnimationClock;
    // The process's launch arguments ("--lumaro-ui-test-pause-tour").
    QStringList launchArguments;
    // Whether the desktop runs a tray that can show the tray icon.
    std::function<bool()> hasTrayHost;
};

}  // namespace lumaro
