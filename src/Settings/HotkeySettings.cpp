/*
 * Reads, repairs and writes the chords of the pointer-shortcut groups, reaching each through
 * modifiers(group) so that a loop over allHotkeyGroups covers them all. Decoding fills in the
 * fallbacks first and normalizes last. Encoding writes only the per-group keys, so a record read
 * through the legacy key is written back without it.
 */
#include "Settings/HotkeySettings.h"

#include "Models/JsonCoding.h"

#include <utility>

namespace lumaro {

namespace {

const QString legacyKey = QStringLiteral("modifiers");

QString keyOf(HotkeyGroup group)
{
    switch (group) {
    case HotkeyGroup::screenID: return QStringLiteral("screenIDModifiers");
    case HotkeyGroup::screenSwitch: return QStringLiteral("screenSwitchModifiers");
    case HotkeyGroup::overlay: return QStringLiteral("overlayModifiers");
    }
    return {};
}

// An invalid chord is replaced whole, not trimmed: three modifiers become the default pair.
ModifierChord normalizedChord(const ModifierChord& chord)
{
    return isValidChord(chord, 2, 2) ? chord : HotkeySettings::defaultModifiers;
}

// Only an absent member gives none and lets the caller fall back; a member that is present but
// malformed throws.
std::optional<ModifierChord> optionalChord(const QJsonObject& object, const QString& key)
{
    const auto member = json::optionalMember(object, key);
    if (!member)
        return std::nullopt;
    return chordFromJson(*member, key);
}

}  // namespace

QString rawValue(HotkeyGroup group)
{
    switch (group) {
    case HotkeyGroup::screenID: return QStringLiteral("screenID");
    case HotkeyGroup::screenSwitch: return QStringLiteral("screenSwitch");
    case HotkeyGroup::overlay: return QStringLiteral("overlay");
    }
    return {};
}

std::optional<HotkeyGroup> hotkeyGroupFromRawValue(const QString& text)
{
    for (HotkeyGroup group : allHotkeyGroups) {
        if (rawValue(group) == text)
            return group;
    }
    return std::nullopt;
}

const ModifierChord& HotkeySettings::modifiers(HotkeyGroup group) const
{
    switch (group) {
    case HotkeyGroup::screenID: return screenIDModifiers;
    case HotkeyGroup::screenSwitch: return screenSwitchModifiers;
    case HotkeyGroup::overlay: return overlayModifiers;
    }
    return screenIDModifiers;
}

ModifierChord& HotkeySettings::modifiers(HotkeyGroup group)
{
    // as_const picks the const overload; without it this function would call itself. Casting const
    // away is valid because this overload runs only on a non-const object.
    return const_cast<ModifierChord&>(std::as_const(*this).modifiers(group));
}

HotkeySettings HotkeySettings::normalized() const
{
    HotkeySettings result;
    for (HotkeyGroup group : allHotkeyGroups)
        result.modifiers(group) = normalizedChord(modifiers(group));
    return result;
}

HotkeySettings HotkeySettings::fromJson(const QJsonObject& object)
{
    // Decoded even if each group has its own chord, so a malformed legacy value still throws.
    const auto legacy = optionalChord(object, legacyKey);
    HotkeySettings settings;
    // With a legacy {option, command} and only an overlay chord {control, shift}, overlay keeps
    // its own and the other groups take the legacy one. An own chord of one modifier still hides
    // the legacy chord and ends as the default.
    for (HotkeyGroup group : allHotkeyGroups)
        settings.modifiers(group)
            = optionalChord(object, keyOf(group)).value_or(legacy.value_or(defaultModifiers));
    return settings.normalized();
}

QJsonObject HotkeySettings::toJson() const
{
    QJsonObject object;
    for (HotkeyGroup group : allHotkeyGroups)
        object.insert(keyOf(group), chordToJson(modifiers(group)));
    return object;
}

}  // namespace lumaro
