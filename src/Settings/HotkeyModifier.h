#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lumaro {

// The four modifier keys, in their fixed order. On X11: control = Ctrl, option = Alt,
// shift = Shift, command = Super; the names and symbols stay the ones users know from the chords.
enum class HotkeyModifier { control, option, shift, command };

inline constexpr std::array<HotkeyModifier, 4> allHotkeyModifiers
    = {HotkeyModifier::control, HotkeyModifier::option, HotkeyModifier::shift, HotkeyModifier::command};

QString rawValue(HotkeyModifier modifier);
std::optional<HotkeyModifier> hotkeyModifierFromRawValue(const QString& rawValue);
QString symbol(HotkeyModifier modifier);
QString displayName(HotkeyModifier modifier);

// An ordered list of modifiers; positions matter and nothing sorts it.
using ModifierChord = std::vector<HotkeyModifier>;

// Whether the chord has between minimum and maximum entries and no modifier twice.
bool isValidChord(const ModifierChord& chord, std::size_t minimum, std::size_t maximum);
// The symbols of the chord in stored order, with no separator ("⌃⌘").
QString chordSymbols(const ModifierChord& chord);

// Stored form: an array of raw values. Decoding throws json::DecodingError for anything that is
// not an array of the four raw values.
QJsonArray chordToJson(const ModifierChord& chord);
ModifierChord chordFromJson(const QJsonValue& value, const QString& context);

}  // namespace lumaro
