/*
 * Walks the batch once and remembers the first command seen for each chord, so a later binding of
 * that chord becomes a failure naming that command.
 */
#include "Services/Shortcuts/HotkeyRegistrationPreflight.h"

#include <unordered_map>

namespace lumaro {

HotkeyRegistrationPreflight::HotkeyRegistrationPreflight(const std::vector<HotkeyBinding>& batch)
{
    std::unordered_map<HotkeyChord, HotkeyCommand> holders;
    for (const HotkeyBinding& binding : batch) {
        const HotkeyChord chord {binding.keyCode, binding.modifierMask};
        // An existing entry stays untouched, so a third duplicate still names the first command.
        const auto [holder, isNew] = holders.try_emplace(chord, binding.command);
        if (isNew) {
            bindings.push_back(binding);
        } else {
            failures.push_back(
                {binding.command, hotkey_status::hotKeyExists, hotkey_conflict::Pintrel {holder->second}});
        }
    }
}

}  // namespace lumaro
