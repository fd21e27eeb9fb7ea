#pragma once

#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

namespace lumaro {

// The Screens page: one row per display, to name, number, choose the landing point of and test-jump to it.
// Still empty: its controls are not built yet.
class DisplaySettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit DisplaySettingsView(const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);
};

}  // namespace lumaro
