/*
 * Wraps a pair of callbacks as one readable and writable modifier. make builds both around a fixed
 * index: reading and writing each call values first and test the index against the chord returned
 * at that moment.
 */
#include "Settings/SafeModifierBinding.h"

#include <utility>

namespace lumaro {

ModifierBinding::ModifierBinding(std::function<HotkeyModifier()> get, std::function<void(HotkeyModifier)> set)
    : m_get(std::move(get))
    , m_set(std::move(set))
{
}

HotkeyModifier ModifierBinding::get() const
{
    return m_get();
}

void ModifierBinding::set(HotkeyModifier modifier) const
{
    m_set(modifier);
}

namespace SafeModifierBinding {

namespace {
// The negative test comes first, since a negative index cast to size_t would become a huge number.
bool isInside(int index, const ModifierChord& chord)
{
    return index >= 0 && static_cast<std::size_t>(index) < chord.size();
}
}  // namespace

ModifierBinding make(
    int index, std::function<ModifierChord()> values, std::function<void(int, HotkeyModifier)> update)
{
    auto get = [index, values] {
        const ModifierChord chord = values();
        return isInside(index, chord) ? chord[static_cast<std::size_t>(index)] : HotkeyModifier::control;
    };
    auto set = [index, values = std::move(values), update = std::move(update)](HotkeyModifier modifier) {
        // With two modifiers left, index 2 fails 2 < 2, so update is not called.
        if (isInside(index, values()))
            update(index, modifier);
    };
    return ModifierBinding(std::move(get), std::move(set));
}

}  // namespace SafeModifierBinding

}  // namespace lumaro
