#pragma once

#include "Settings/HotkeyModifier.h"

#include <functional>

namespace lumaro {

// A two-way binding of one modifier, for a picker of one chord position.
class ModifierBinding {
public:
    ModifierBinding(std::function<HotkeyModifier()> get, std::function<void(HotkeyModifier)> set);

    HotkeyModifier get() const;
    void set(HotkeyModifier modifier) const;

private:
    std::function<HotkeyModifier()> m_get;
    std::function<void(HotkeyModifier)> m_set;
};

// Binds one position of a chord that may shrink while a picker still shows it: the chord is read
// afresh on every access, a position outside it reads as control and ignores writes. Whether the
// modifier is already used elsewhere is for the operation behind update to decide.
namespace SafeModifierBinding {

ModifierBinding make(
    int index, std::function<ModifierChord()> values, std::function<void(int, HotkeyModifier)> update);

}  // namespace SafeModifierBinding

}  // namespace lumaro
