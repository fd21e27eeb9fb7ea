#pragma once

#include "Models/HotkeyCommand.h"
#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Shortcuts/HotkeyManager.h"
#include "Settings/HotkeyModifier.h"
#include "Settings/WindowControlSettings.h"

#include <QString>

#include <optional>
#include <vector>

namespace lumaro {

class Localizer;

// What the Windows page tells about the window shortcuts, worked out from one reading of the shared
// state: how they registered, where the screen reader may capture them, and the keys of each.
class WindowControlStatus {
public:
    struct Line {
        QString text;
        QString symbol;
        bool warns = false;
        friend bool operator==(const Line&, const Line&) = default;
    };

    WindowControlStatus(HotkeyRegistrationState state, std::vector<HotkeyCommand> windowCommands,
        AccessibilityPermissionStatus permission, bool screenReaderOn, ModifierChord appFinderChord,
        WindowControlSettings settings);

    // The window-shortcut status. Shortcuts are called active only once every window shortcut is
    // registered: a failure wins over the missing permission, and the missing permission over a screen
    // reader conflict and a registration still under way.
    Line registration(const Localizer& localizer) const;
    // The warning under the switch, if any.
    std::optional<QString> registrationWarning(const Localizer& localizer) const;
    // While the screen reader runs, it may take the chords that hold both Ctrl and Alt, its own
    // keys: the App Finder's, which the find-then-move shortcuts share, and the tiling one.
    bool findThenMoveConflict() const;
    bool tilingConflict() const;
    // The keys of a window command: the chord it uses, then its key ("Ctrl+Alt+←").
    QString shortcutText(const HotkeyCommand& command, const Localizer& localizer) const;

    // The screen numbers the move shortcuts reach ("1-3", "1", "1-N" with none).
    static QString targetRange(const std::vector<int>& managedScreenIndices);

private:
    // How many window commands the system refused.
    long failedWindowCommands() const;

    HotkeyRegistrationState m_state;
    std::vector<HotkeyCommand> m_windowCommands;
    AccessibilityPermissionStatus m_permission;
    bool m_screenReaderOn;
    ModifierChord m_appFinderChord;
    WindowControlSettings m_settings;
};

}  // namespace lumaro
