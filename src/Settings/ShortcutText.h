#pragma once

#include "Models/HotkeyCommand.h"
#include "Settings/HotkeyModifier.h"

#include <QString>

namespace lumaro {

class Localizer;

// How a shortcut reads on screen and to a screen reader, in every language: the modifiers by the names
// printed on a PC keyboard (Ctrl, Alt, Shift, Super) in the chord's stored order, each followed by "+", then
// the key ("Ctrl+Super+2", "Ctrl+Alt+Super+A–Z"). Only words for keys ("Space", "Return", "arrows") are
// translated. Display only: the stored values keep their own names.
class ShortcutText {
public:
    // "Ctrl", "Alt", "Shift" or "Super".
    static QString keyName(HotkeyModifier modifier);
    // The chord followed by the key; the key alone when the chord is empty.
    static QString chord(const ModifierChord& chord, const QString& key);
    // The key that triggers a command: its digit, letter or arrow, or its translated name ("Space").
    static QString key(const HotkeyCommand& command, const Localizer& localizer);
    // The whole shortcut of a command held with the chord ("Ctrl+Super+Space").
    static QString command(
        const ModifierChord& chord, const HotkeyCommand& command, const Localizer& localizer);
    // The chord with a range of screen numbers, or with the arrow keys ("Ctrl+Alt+Super+1–3 / arrows").
    static QString numbersOrArrows(
        const ModifierChord& chord, const QString& range, const Localizer& localizer);
};

}  // namespace lumaro
