#pragma once

namespace lumaro::logCategory {

// The name of every log category of the program, each written once; each object that logs makes its
// own QLoggingCategory from one of them.
inline constexpr char accessibilityFocus[] = "com.velderan.pintrel.AccessibilityFocus";
inline constexpr char accessibilityStatus[] = "com.velderan.pintrel.AccessibilityStatus";
inline constexpr char appFinder[] = "com.velderan.pintrel.AppFinder";
inline constexpr char appFinderCycleHotkey[] = "com.velderan.pintrel.AppFinderCycleHotkey";
inline constexpr char carbonHotkeys[] = "com.velderan.pintrel.CarbonHotkeys";
inline constexpr char dockIcon[] = "com.velderan.pintrel.DockIcon";
inline constexpr char hotkeys[] = "com.velderan.pintrel.Hotkeys";
inline constexpr char images[] = "com.velderan.pintrel.Images";
inline constexpr char settingsWindow[] = "com.velderan.pintrel.SettingsWindow";
inline constexpr char tray[] = "com.velderan.pintrel.Tray";
inline constexpr char updates[] = "com.velderan.pintrel.Updates";
inline constexpr char updateWindow[] = "com.velderan.pintrel.UpdateWindow";
inline constexpr char windowControl[] = "com.velderan.pintrel.WindowControl";
inline constexpr char x11[] = "com.velderan.pintrel.X11";

}  // namespace lumaro::logCategory
