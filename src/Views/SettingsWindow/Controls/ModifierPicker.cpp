/*
 * Lets a user pick one modifier of a shortcut chord from a pop-up. Showing a chord hands each
 * picker its position and a binding, fills it with the modifiers still free there and selects the
 * current one. A pick goes back through the binding.
 */
#include "Views/SettingsWindow/Controls/ModifierPicker.h"

#include "Settings/ShortcutText.h"

#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace lumaro {

ModifierPicker::ModifierPicker(QWidget* parent)
    : PopUpPicker(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_binding || index < 0)
            return;
        const auto modifier = HotkeyModifier(itemData(index).toInt());
        // Written once the pick has ended: the write redraws the page, and with it this picker.
        QTimer::singleShot(0, this, [binding = *m_binding, modifier] { binding.set(modifier); });
    });
}

std::vector<HotkeyModifier> ModifierPicker::offeredModifiers(const ModifierChord& chord, int position)
{
    std::vector<HotkeyModifier> offered;
    for (HotkeyModifier modifier : allHotkeyModifiers) {
        // The position's own modifier stays on offer: in a chord of A and B, position 0 is offered
        // A but not B.
        bool heldElsewhere = false;
        for (std::size_t i = 0; i < chord.size(); ++i)
            heldElsewhere = heldElsewhere || (int(i) != position && chord[i] == modifier);
        if (!heldElsewhere)
            offered.push_back(modifier);
    }
    return offered;
}

QString ModifierPicker::itemText(HotkeyModifier modifier)
{
    return ShortcutText::keyName(modifier);
}

void ModifierPicker::showChord(const ModifierChord& chord, int position, ModifierBinding binding)
{
    // Refilling would otherwise emit currentIndexChanged for changes the user did not make.
    const QSignalBlocker blocker(this);
    // Read before the binding is moved from on the next line.
    const HotkeyModifier current = binding.get();
    m_binding = std::move(binding);
    clear();
    for (HotkeyModifier modifier : offeredModifiers(chord, position))
        addItem(itemText(modifier), int(modifier));
    // A current value that is not on offer gives index -1, which leaves nothing selected.
    setCurrentIndex(findData(int(current)));
}

void ModifierPicker::showChord(std::span<ModifierPicker* const> pickers,
    const std::function<ModifierChord()>& values, const std::function<void(int, HotkeyModifier)>& update,
    const std::function<QString(int)>& accessibleName,
    const std::function<QString(int)>& accessibleDescription)
{
    const ModifierChord chord = values();
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        // With two modifiers in the chord, a third picker is hidden but still set up.
        pickers[i]->setVisible(i < chord.size());
        pickers[i]->setAccessibleName(accessibleName(int(i)));
        pickers[i]->setAccessibleDescription(accessibleDescription(int(i)));
        pickers[i]->showChord(chord, int(i), SafeModifierBinding::make(int(i), values, update));
    }
}

}  // namespace lumaro
