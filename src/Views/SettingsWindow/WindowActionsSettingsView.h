#pragma once

#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

namespace lumaro {

// The Windows page: the accessibility permission, the window shortcuts, move feedback and the last window
// action. Still empty: its controls are not built yet.
class WindowActionsSettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit WindowActionsSettingsView(
        const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);
};

}  // namespace lumaro
