#pragma once

#include "Platform/Localizer.h"
#include "Settings/HotkeyModifier.h"
#include "Views/SettingsWindow/Controls/ModifierPicker.h"

#include <QLocale>
#include <QString>

namespace lumaro {

// The text a modifier picker shows for a modifier in English, as a user finds it in the picker's list. Tests
// find modifier items only through this, so they follow the program's names for the keys.
inline QString modifierItem(HotkeyModifier modifier)
{
    const Localizer english {QLocale(QLocale::English, QLocale::UnitedStates)};
    return ModifierPicker::itemText(modifier, english);
}

}  // namespace lumaro
