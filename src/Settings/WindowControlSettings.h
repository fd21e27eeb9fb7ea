#pragma once

#include "Settings/HotkeyModifier.h"

#include <QJsonObject>

#include <array>

namespace lumaro {

// Selects the maximize or the minimize chord of WindowControlSettings.
enum class WindowStateShortcut { maximize, minimize };

inline constexpr std::array<WindowStateShortcut, 2> allWindowStateShortcuts
    = {WindowStateShortcut::maximize, WindowStateShortcut::minimize};

// The stored choices of active-window control. Normalized values have both switches on, a tiling
// chord of 2 or 3 distinct modifiers and maximize and minimize chords of 1 to 3 distinct modifiers.
struct WindowControlSettings {
    static inline const ModifierChord defaultTilingModifiers
        = {HotkeyModifier::control, HotkeyModifier::option};
    // Alt+Super, not Alt alone: Alt+W is a menu mnemonic and an editor's copy in many programs.
    static inline const ModifierChord defaultMaximizeModifiers
        = {HotkeyModifier::option, HotkeyModifier::command};
    // Super, not Ctrl: a global grab of Ctrl+W would take "close tab" from nearly every program.
    static inline const ModifierChord defaultMinimizeModifiers = {HotkeyModifier::command};

    // Window control and tiling are always on; the switches stay in the record for its stored form.
    bool isEnabled = true;
    bool isTilingEnabled = true;
    bool showsMoveFeedback = true;
    ModifierChord tilingModifiers = defaultTilingModifiers;
    ModifierChord maximizeModifiers = defaultMaximizeModifiers;
    ModifierChord minimizeModifiers = defaultMinimizeModifiers;

    const ModifierChord& modifiers(WindowStateShortcut shortcut) const;
    ModifierChord& modifiers(WindowStateShortcut shortcut);

    WindowControlSettings normalized() const;

    // Every key is optional and falls back to its default. Returns a normalized value; throws
    // json::DecodingError for a present key of the wrong form.
    static WindowControlSettings fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    friend bool operator==(const WindowControlSettings&, const WindowControlSettings&) = default;
};

}  // namespace lumaro
