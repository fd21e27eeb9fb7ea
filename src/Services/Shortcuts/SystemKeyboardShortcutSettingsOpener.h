#pragma once

#include "Services/Shortcuts/KeyboardShortcutSettingsOpening.h"

namespace lumaro {

// Opens the keyboard-shortcut page of the settings program found on PATH (GNOME's or KDE's).
class SystemKeyboardShortcutSettingsOpener final : public KeyboardShortcutSettingsOpening {
public:
    bool isAvailable() const override;
    bool open() override;
};

}  // namespace lumaro
