#pragma once

#include "Views/SettingsWindow/PreferencesTabSelection.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

namespace lumaro {

// The Settings page: setup status, startup and visibility, updates, appearance and language.
// Still empty: its controls are not built yet.
class GeneralSettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit GeneralSettingsView(
        const SettingsWindowEnvironment& environment, PlainTabBinding selectedTab, QWidget* parent = nullptr);
};

}  // namespace lumaro
