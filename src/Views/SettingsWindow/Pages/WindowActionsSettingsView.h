#pragma once

#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

namespace lumaro {

// The Windows page as its tab shows it: a host of the one window-control view, built on the settings
// window's shared objects.
class WindowActionsSettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit WindowActionsSettingsView(
        const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);
};

}  // namespace lumaro
