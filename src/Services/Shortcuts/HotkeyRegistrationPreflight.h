#pragma once

#include "Services/Shortcuts/HotkeyBinding.h"
#include "Services/Shortcuts/HotkeyRegistering.h"

#include <cstdint>
#include <vector>

namespace lumaro {

// A key with its modifier mask: two bindings with the same chord would be the same hot key.
struct HotkeyChord {
    std::uint32_t keyCode = 0;
    std::uint32_t modifierMask = 0;

    friend bool operator==(const HotkeyChord&, const HotkeyChord&) = default;
};

// Splits a batch into the bindings to register (the first binding of every chord, in order) and one
// failure for every later binding of an already seen chord.
struct HotkeyRegistrationPreflight {
    explicit HotkeyRegistrationPreflight(const std::vector<HotkeyBinding>& bindings);

    std::vector<HotkeyBinding> bindings;
    std::vector<HotkeyRegistrationFailure> failures;
};

}  // namespace lumaro

template <> struct std::hash<lumaro::HotkeyChord> {
    std::size_t operator()(const lumaro::HotkeyChord& chord) const noexcept
    {
        return std::hash<std::uint64_t>()((std::uint64_t {chord.keyCode} << 32) | chord.modifierMask);
    }
};
