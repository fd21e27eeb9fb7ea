#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lumaro {

// The four modifier keys, in their fixed order. On X11: control = Ctrl, option = Alt,
// shift = Shift, command = Super; the stored names stay as they are, ShortcutText names them on screen.
enum class HotkeyModifier { control, option, shift, command };

inline constexpr std::array<HotkeyModifier, 4> allHotkeyModifiers
    = {HotkeyModifier::control, HotkeyModifier::option, HotkeyModifier::shift, HotkeyModifier::command};

QString rawValue(HotkeyModifier modifier);
std::optional<HotkeyModifier> hotkeyModifierFromRawValue(const QString& rawValue);

// An ordered list of modifiers; positions matter and nothing sorts it.
using ModifierChord = std::vector<HotkeyModifier>;

// Whether the chord has between minimum and maximum entries and no modifier twice.
bool isValidChord(const ModifierChord& chord, std::size_t minimum, std::size_t maximum);

// Stored form: an array of raw values. Decoding throws json::DecodingError for anything that is
// not an array of the four raw values.
QJsonArray chordToJson(const ModifierChord& chord);
ModifierChord chordFromJson(const QJsonValue& value, const QString& context);

}  // namespace lumaro
