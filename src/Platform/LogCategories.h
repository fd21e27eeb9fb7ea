#pragma once

#include <QLoggingCategory>

namespace lumaro {

// Every log category of the program, each named once.
Q_DECLARE_LOGGING_CATEGORY(lcAccessibilityFocus)
Q_DECLARE_LOGGING_CATEGORY(lcAppFinder)
Q_DECLARE_LOGGING_CATEGORY(lcAppFinderCycleHotkey)
Q_DECLARE_LOGGING_CATEGORY(lcCarbonHotkeys)
Q_DECLARE_LOGGING_CATEGORY(lcDockIcon)
Q_DECLARE_LOGGING_CATEGORY(lcHotkeys)
Q_DECLARE_LOGGING_CATEGORY(lcImages)
Q_DECLARE_LOGGING_CATEGORY(lcSettingsWindow)
Q_DECLARE_LOGGING_CATEGORY(lcTray)
Q_DECLARE_LOGGING_CATEGORY(lcUpdates)
Q_DECLARE_LOGGING_CATEGORY(lcUpdateWindow)
Q_DECLARE_LOGGING_CATEGORY(lcWindowControl)
Q_DECLARE_LOGGING_CATEGORY(lcX11)

}  // namespace lumaro
