#pragma once

// Seam: the Cursor & Apps page opens the desktop's keyboard-shortcut settings through this.

namespace lumaro {

// The desktop's own keyboard-shortcut settings, where the user frees a chord another program holds.
class KeyboardShortcutSettingsOpening {
public:
    virtual ~KeyboardShortcutSettingsOpening() = default;

    // Whether this desktop has such settings to open; without them the page offers no button.
    virtual bool isAvailable() const = 0;
    // Opens them; false when they could not be opened.
    virtual bool open() = 0;
};

}  // namespace lumaro
