/*
 * Turns shortcut commands into key code and modifier mask pairs ready for registration. For each
 * command the key comes from the command itself and the chord from the settings group its kind
 * belongs to. Several kinds share a key, the arrows above all, so their chords are what tells them
 * apart.
 */
#include "Services/Shortcuts/HotkeyBinding.h"

namespace lumaro {

namespace {

// The zero after the switch is reached only by a value outside the enumerators, and it adds
// nothing to a mask.
std::uint32_t modifierBit(HotkeyModifier modifier)
{
    switch (modifier) {
    case HotkeyModifier::control: return HotkeyBinding::controlMask;
    case HotkeyModifier::option: return HotkeyBinding::optionMask;
    case HotkeyModifier::shift: return HotkeyBinding::shiftMask;
    case HotkeyModifier::command: return HotkeyBinding::commandMask;
    }
    return 0;
}

std::uint32_t arrowKeyCode(ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::left: return key_code::leftArrow;
    case ScreenDirection::right: return key_code::rightArrow;
    case ScreenDirection::up: return key_code::upArrow;
    case ScreenDirection::down: return key_code::downArrow;
    }
    return 0;
}

// Screen numbers count from 1 and the table from 0: screen 5 reads index 4 and gives 23. Numbers
// such as 0 or 9 give no key, and the range check must come before the subtraction and the
// unchecked index.
std::optional<std::uint32_t> digitKeyCode(int screenNumber)
{
    if (screenNumber < 1 || screenNumber > static_cast<int>(key_code::screenNumberDigits.size()))
        return std::nullopt;
    return key_code::screenNumberDigits[static_cast<std::size_t>(screenNumber - 1)];
}

// Returns a reference into one of the settings passed in, so it is valid only as long as they are.
// A new command kind needs a case here, or it falls through to the overlay chord.
const ModifierChord& chordOf(const HotkeyCommand& command, const HotkeySettings& settings,
    const AppFinderSettings& appFinderSettings, const WindowControlSettings& windowControlSettings)
{
    using Kind = HotkeyCommand::Kind;
    switch (command.kind()) {
    case Kind::jumpScreen: return settings.screenIDModifiers;
    case Kind::jumpLeft:
    case Kind::jumpRight:
    case Kind::jumpUp:
    case Kind::jumpDown: return settings.screenSwitchModifiers;
    case Kind::showOverlay:
    case Kind::findCursor: return settings.overlayModifiers;
    case Kind::activateApp:
    case Kind::moveActiveWindow:
    case Kind::cycleActiveWindow: return appFinderSettings.modifiers;
    case Kind::tileActiveWindow: return windowControlSettings.tilingModifiers;
    case Kind::maximizeActiveWindow: return windowControlSettings.maximizeModifiers;
    case Kind::minimizeActiveWindow: return windowControlSettings.minimizeModifiers;
    }
    return settings.overlayModifiers;
}

}  // namespace

// Control and option give 0x1000 | 0x800 = 0x1800. A modifier listed twice changes nothing.
std::uint32_t HotkeyBinding::chordMask(const ModifierChord& chord)
{
    std::uint32_t mask = 0;
    for (HotkeyModifier modifier : chord)
        mask |= modifierBit(modifier);
    return mask;
}

std::optional<std::uint32_t> HotkeyBinding::triggerKeyCode(const HotkeyCommand& command)
{
    using Kind = HotkeyCommand::Kind;
    switch (command.kind()) {
    case Kind::jumpScreen:
    case Kind::moveActiveWindow: return digitKeyCode(command.screenNumber());
    case Kind::jumpLeft: return key_code::leftArrow;
    case Kind::jumpRight: return key_code::rightArrow;
    case Kind::jumpUp: return key_code::upArrow;
    case Kind::jumpDown: return key_code::downArrow;
    case Kind::showOverlay: return key_code::space;
    case Kind::findCursor: return key_code::returnKey;
    // The lookup uses find, so a letter missing from the table gives no key instead of an
    // exception.
    case Kind::activateApp: {
        const auto& letters = HotkeyCommand::letterKeyCodes();
        const auto found = letters.find(command.letter());
        if (found == letters.end())
            return std::nullopt;
        return found->second;
    }
    case Kind::cycleActiveWindow:
    case Kind::tileActiveWindow: return arrowKeyCode(command.direction());
    // Both commands use the W key and differ only by their chords; equal maximize and minimize
    // chords would produce two bindings with the same key and mask.
    case Kind::maximizeActiveWindow:
    case Kind::minimizeActiveWindow: return HotkeyCommand::letterKeyCodes().at(u'W');
    }
    return std::nullopt;
}

std::vector<HotkeyBinding> HotkeyBinding::bindings(const HotkeySettings& settings,
    const AppFinderSettings& appFinderSettings, const WindowControlSettings& windowControlSettings,
    const std::vector<HotkeyCommand>& commands)
{
    std::vector<HotkeyBinding> result;
    result.reserve(commands.size());
    for (const HotkeyCommand& command : commands) {
        const auto keyCode = triggerKeyCode(command);
        // Skipped commands make the result shorter than the list, so a binding's index need not
        // match its command's. With screen numbers 8 and 9, for example, only the jump to 8 gets a
        // binding.
        if (!keyCode)
            continue;
        const auto& chord = chordOf(command, settings, appFinderSettings, windowControlSettings);
        result.push_back({command, *keyCode, chordMask(chord)});
    }
    return result;
}

}  // namespace lumaro
