#pragma once

#include "Services/Shortcuts/HotkeyBinding.h"
#include "Services/Shortcuts/HotkeyRegistering.h"
#include "Settings/HotkeyModifier.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace lumaro::testing {

// The modifier keys by their bare names, so that a chord in a test reads {control, command}.
namespace modifiers {
using enum HotkeyModifier;
}  // namespace modifiers

// The commands of the bindings, in their order.
inline std::vector<HotkeyCommand> commandsOf(const std::vector<HotkeyBinding>& bindings)
{
    std::vector<HotkeyCommand> commands;
    for (const auto& binding : bindings)
        commands.push_back(binding.command);
    return commands;
}

// A refused registration: by default because another holds the chord, who is not known.
inline HotkeyRegistrationFailure refused(std::optional<HotkeyCommand> command,
    std::int32_t status = hotkey_status::hotKeyExists,
    std::optional<HotkeyConflictSource> source = std::nullopt)
{
    return {std::move(command), status, std::move(source)};
}

}  // namespace lumaro::testing
