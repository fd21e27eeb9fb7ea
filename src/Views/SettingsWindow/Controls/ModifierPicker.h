#pragma once

#include "Settings/HotkeyModifier.h"
#include "Settings/SafeModifierBinding.h"
#include "Views/SettingsWindow/Controls/PopUpPicker.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace lumaro {

// A pop-up picker of one chord position. It offers the four modifiers minus those held by the chord's
// other positions, so a pick the store would refuse cannot be made; a pick goes through the binding.
class ModifierPicker final : public PopUpPicker {
    Q_OBJECT
public:
    explicit ModifierPicker(QWidget* parent = nullptr);

    // The modifiers a picker of this position offers: control, option, shift, command in this order,
    // minus every one the chord holds at another position.
    static std::vector<HotkeyModifier> offeredModifiers(const ModifierChord& chord, int position);
    // An item's text: the key's name as printed on the keyboard ("Ctrl"), the same in every language.
    static QString itemText(HotkeyModifier modifier);

    // Shows the position of the chord that the binding reads; a pick is written through the binding.
    void showChord(const ModifierChord& chord, int position, ModifierBinding binding);
    // Shows the chord that `values` reads, one position per picker, and hides the pickers past its end; a
    // pick is written through `update`, read afresh, so a chord that shrank meanwhile is never written past
    // its end. `accessibleName` names the picker of a position as the page titles it ("Modifier 1");
    // `accessibleDescription` adds what a screen reader needs besides (the chord it belongs to).
    static void showChord(std::span<ModifierPicker* const> pickers,
        const std::function<ModifierChord()>& values, const std::function<void(int, HotkeyModifier)>& update,
        const std::function<QString(int)>& accessibleName,
        const std::function<QString(int)>& accessibleDescription);

private:
    std::optional<ModifierBinding> m_binding;
};

}  // namespace lumaro
