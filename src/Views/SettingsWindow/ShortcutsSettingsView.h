#pragma once

#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

namespace lumaro {

// The Cursor & Apps page: the pointer shortcuts' and the App Finder's chords, with registration failures and
// conflicts. Still empty: its controls are not built yet.
class ShortcutsSettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutsSettingsView(const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);
};

}  // namespace lumaro
