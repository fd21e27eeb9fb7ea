#pragma once

#include "Views/SettingsWindow/PreferencesTabSelection.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

namespace lumaro {

// The Start Here page: the Quick Tour and what Lumaro can do, each with its shortcut and its tab.
// Still empty: its controls are not built yet.
class StartHereSettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit StartHereSettingsView(
        const SettingsWindowEnvironment& environment, PlainTabBinding selectedTab, QWidget* parent = nullptr);
};

}  // namespace lumaro
