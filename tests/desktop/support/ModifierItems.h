#pragma once

#include "Settings/HotkeyModifier.h"
#include "Views/SettingsWindow/Controls/ModifierPicker.h"

#include <QString>

namespace lumaro {

// The text a modifier picker shows for a modifier, as a user finds it in the picker's list. Tests
// find modifier items only through this, so they follow the program's names for the keys.
inline QString modifierItem(HotkeyModifier modifier)
{
    return ModifierPicker::itemText(modifier);
}

}  // namespace lumaro
