#pragma once

#include "Models/HotkeyCommand.h"
#include "Settings/AppFinderSettings.h"
#include "Settings/HotkeyModifier.h"
#include "Settings/HotkeySettings.h"
#include "Settings/WindowControlSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumaro {

// Virtual key codes of the ANSI keyboard layout; the X11 layer turns them into key symbols.
namespace key_code {
inline constexpr std::uint32_t returnKey = 36;
inline constexpr std::uint32_t space = 49;
inline constexpr std::uint32_t leftArrow = 123;
inline constexpr std::uint32_t rightArrow = 124;
inline constexpr std::uint32_t downArrow = 125;
inline constexpr std::uint32_t upArrow = 126;
// The digit keys 1 to 8 of the main row, in that order (5 and 6 are not in sequence).
inline constexpr std::array<std::uint32_t, 8> screenNumberDigits = {18, 19, 20, 21, 23, 22, 26, 28};
}  // namespace key_code

// One shortcut command with the key and modifier chord that trigger it.
struct HotkeyBinding {
    // Modifier bits of a chord's mask.
    static constexpr std::uint32_t controlMask = 0x1000;
    static constexpr std::uint32_t optionMask = 0x800;
    static constexpr std::uint32_t shiftMask = 0x200;
    static constexpr std::uint32_t commandMask = 0x100;

    HotkeyCommand command;
    std::uint32_t keyCode = 0;
    std::uint32_t modifierMask = 0;

    // One binding per command, in the order of the list, each with the chord of its settings group.
    // A command without a trigger key (screen numbers outside 1 to 8, letters outside A to Z) has no
    // binding.
    static std::vector<HotkeyBinding> bindings(const HotkeySettings& settings,
        const AppFinderSettings& appFinderSettings, const WindowControlSettings& windowControlSettings,
        const std::vector<HotkeyCommand>& commands);

    // The OR of the chord's modifier bits; order does not matter, an empty chord gives 0.
    static std::uint32_t chordMask(const ModifierChord& chord);
    static std::optional<std::uint32_t> triggerKeyCode(const HotkeyCommand& command);

    friend bool operator==(const HotkeyBinding&, const HotkeyBinding&) = default;
};

}  // namespace lumaro
