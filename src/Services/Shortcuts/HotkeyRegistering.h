#pragma once

// Seam: the shortcut manager registers its hot keys through this.

#include "Models/HotkeyCommand.h"
#include "Services/Shortcuts/HotkeyBinding.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace lumaro {

// Registration statuses shared by every registrar.
namespace hotkey_status {
inline constexpr std::int32_t noError = 0;
// The chord is already taken: by an earlier binding of the batch or by another program.
inline constexpr std::int32_t hotKeyExists = -9878;
}  // namespace hotkey_status

// Who holds a refused chord.
namespace hotkey_conflict {

// An earlier command of the same batch.
struct Pintrel {
    HotkeyCommand command;
    friend bool operator==(const Pintrel&, const Pintrel&) = default;
};

// Another program holds the key; the system does not say which.
struct AnotherAppOrMacOS {
    friend bool operator==(const AnotherAppOrMacOS&, const AnotherAppOrMacOS&) = default;
};

}  // namespace hotkey_conflict

using HotkeyConflictSource = std::variant<hotkey_conflict::Pintrel, hotkey_conflict::AnotherAppOrMacOS>;

// A refused shortcut. Without a command, the key events could not be received at all, so no
// shortcut works.
struct HotkeyRegistrationFailure {
    std::optional<HotkeyCommand> command;
    std::int32_t status = 0;
    std::optional<HotkeyConflictSource> conflictSource;

    friend bool operator==(const HotkeyRegistrationFailure&, const HotkeyRegistrationFailure&) = default;
};

// The outcome of one batch: registered commands in binding order; failures with the batch's own
// duplicates first, then the system's refusals, each in binding order.
struct HotkeyRegistrationReport {
    std::vector<HotkeyCommand> registeredCommands;
    std::vector<HotkeyRegistrationFailure> failures;

    friend bool operator==(const HotkeyRegistrationReport&, const HotkeyRegistrationReport&) = default;
};

// The system-wide hot-key service the shortcut manager registers its bindings with.
class HotkeyRegistering {
public:
    using CommandHandler = std::function<void(const HotkeyCommand&)>;

    virtual ~HotkeyRegistering() = default;

    // Replaces every earlier registration and handler with these bindings and this handler.
    virtual HotkeyRegistrationReport registerBindings(
        const std::vector<HotkeyBinding>& bindings, CommandHandler handler)
        = 0;
    // Removes every registered hot key and forgets the handler.
    virtual void unregisterAll() = 0;
};

}  // namespace lumaro
