/*
 * Translates modifiers and chords between enum values and their stored text, and checks the size
 * and uniqueness of a chord. Decoding keeps the order and takes any length, repeats included, so
 * the limits on a chord hold only where isValidChord is applied.
 */
#include "Settings/HotkeyModifier.h"

#include "Models/JsonCoding.h"

#include <algorithm>

namespace lumaro {

QString rawValue(HotkeyModifier modifier)
{
    switch (modifier) {
    case HotkeyModifier::control: return QStringLiteral("control");
    case HotkeyModifier::option: return QStringLiteral("option");
    case HotkeyModifier::shift: return QStringLiteral("shift");
    case HotkeyModifier::command: return QStringLiteral("command");
    }
    return {};
}

std::optional<HotkeyModifier> hotkeyModifierFromRawValue(const QString& text)
{
    for (HotkeyModifier modifier : allHotkeyModifiers) {
        if (rawValue(modifier) == text)
            return modifier;
    }
    return std::nullopt;
}

bool isValidChord(const ModifierChord& chord, std::size_t minimum, std::size_t maximum)
{
    if (chord.size() < minimum || chord.size() > maximum)
        return false;
    // Each entry is compared only with those after it: in {control, shift, control} the first
    // control meets the third. For the last entry the searched range is empty.
    for (auto it = chord.begin(); it != chord.end(); ++it) {
        if (std::find(std::next(it), chord.end(), *it) != chord.end())
            return false;
    }
    return true;
}

QJsonArray chordToJson(const ModifierChord& chord)
{
    QJsonArray array;
    for (HotkeyModifier modifier : chord)
        array.append(rawValue(modifier));
    return array;
}

ModifierChord chordFromJson(const QJsonValue& value, const QString& context)
{
    ModifierChord chord;
    for (const QJsonValue element : json::toArray(value, context)) {
        const QString text = json::toText(element, context);
        const auto modifier = hotkeyModifierFromRawValue(text);
        // One unknown text rejects the whole chord, while an empty array decodes to an empty chord
        // without an error.
        if (!modifier)
            throw json::DecodingError(QStringLiteral("Unknown modifier \"%1\" in %2").arg(text, context));
        chord.push_back(*modifier);
    }
    return chord;
}

}  // namespace lumaro
