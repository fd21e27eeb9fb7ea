/*
 * Defines one Qt logging category for each area of the program that has its own switch. The names
 * share a dotted prefix, so a Qt filter rule can address a single area by its full name or the
 * whole group with a wildcard after the prefix.
 */
#include "Platform/LogCategories.h"

namespace lumaro {

Q_LOGGING_CATEGORY(lcAccessibilityFocus, "com.velderan.pintrel.AccessibilityFocus")
Q_LOGGING_CATEGORY(lcAppFinder, "com.velderan.pintrel.AppFinder")
Q_LOGGING_CATEGORY(lcAppFinderCycleHotkey, "com.velderan.pintrel.AppFinderCycleHotkey")
Q_LOGGING_CATEGORY(lcCarbonHotkeys, "com.velderan.pintrel.CarbonHotkeys")
Q_LOGGING_CATEGORY(lcDockIcon, "com.velderan.pintrel.DockIcon")
Q_LOGGING_CATEGORY(lcHotkeys, "com.velderan.pintrel.Hotkeys")
Q_LOGGING_CATEGORY(lcImages, "com.velderan.pintrel.Images")
Q_LOGGING_CATEGORY(lcSettingsWindow, "com.velderan.pintrel.SettingsWindow")
Q_LOGGING_CATEGORY(lcTray, "com.velderan.pintrel.Tray")
Q_LOGGING_CATEGORY(lcUpdates, "com.velderan.pintrel.Updates")
Q_LOGGING_CATEGORY(lcUpdateWindow, "com.velderan.pintrel.UpdateWindow")
Q_LOGGING_CATEGORY(lcWindowControl, "com.velderan.pintrel.WindowControl")
Q_LOGGING_CATEGORY(lcX11, "com.velderan.pintrel.X11")

}  // namespace lumaro
