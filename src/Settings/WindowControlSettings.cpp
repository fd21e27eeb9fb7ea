/*
 * Converts the window control choices to and from JSON and repairs values that break their rules.
 * Reading fills each absent key with its default and then normalizes the whole record, so what it
 * returns already keeps the rules. Writing emits the fields as they stand, without normalizing
 * them first.
 */
#include "Settings/WindowControlSettings.h"

#include "Models/JsonCoding.h"

#include <utility>

namespace lumaro {

namespace {

// These names are the stored form; renaming one would make existing records fall back to the
// default for that field.
const QString isEnabledKey = QStringLiteral("isEnabled");
const QString isTilingEnabledKey = QStringLiteral("isTilingEnabled");
const QString showsMoveFeedbackKey = QStringLiteral("showsMoveFeedback");
const QString tilingModifiersKey = QStringLiteral("tilingModifiers");
const QString maximizeModifiersKey = QStringLiteral("maximizeModifiers");
const QString minimizeModifiersKey = QStringLiteral("minimizeModifiers");

bool boolOr(const QJsonObject& object, const QString& key, bool fallback)
{
    const auto member = json::optionalMember(object, key);
    return member ? json::toBool(*member, key) : fallback;
}

ModifierChord chordOr(const QJsonObject& object, const QString& key, const ModifierChord& fallback)
{
    const auto member = json::optionalMember(object, key);
    return member ? chordFromJson(*member, key) : fallback;
}

// Keeps or replaces a chord as a whole and never trims or extends it: with a range of 2 to 3, a
// single modifier gives way to the full replacement.
ModifierChord validOr(
    const ModifierChord& chord, std::size_t minimum, std::size_t maximum, const ModifierChord& replacement)
{
    return isValidChord(chord, minimum, maximum) ? chord : replacement;
}

}  // namespace

const ModifierChord& WindowControlSettings::modifiers(WindowStateShortcut shortcut) const
{
    return shortcut == WindowStateShortcut::maximize ? maximizeModifiers : minimizeModifiers;
}

ModifierChord& WindowControlSettings::modifiers(WindowStateShortcut shortcut)
{
    // as_const picks the const overload; without it the call would recurse into itself. Casting
    // const away again is allowed because this overload runs only on a non-const object.
    return const_cast<ModifierChord&>(std::as_const(*this).modifiers(shortcut));
}

WindowControlSettings WindowControlSettings::normalized() const
{
    WindowControlSettings result = *this;
    // Both switches are forced on, so a stored false reads back as true; showsMoveFeedback keeps
    // the user's choice.
    result.isEnabled = true;
    result.isTilingEnabled = true;
    result.tilingModifiers = validOr(tilingModifiers, 2, 3, defaultTilingModifiers);
    result.maximizeModifiers = validOr(maximizeModifiers, 1, 3, defaultMaximizeModifiers);
    result.minimizeModifiers = validOr(minimizeModifiers, 1, 3, defaultMinimizeModifiers);
    return result;
}

WindowControlSettings WindowControlSettings::fromJson(const QJsonObject& object)
{
    WindowControlSettings settings;
    // The two switches are decoded even though normalized() overwrites them, so a malformed value
    // in either still throws.
    settings.isEnabled = boolOr(object, isEnabledKey, true);
    settings.isTilingEnabled = boolOr(object, isTilingEnabledKey, true);
    settings.showsMoveFeedback = boolOr(object, showsMoveFeedbackKey, true);
    settings.tilingModifiers = chordOr(object, tilingModifiersKey, defaultTilingModifiers);
    settings.maximizeModifiers = chordOr(object, maximizeModifiersKey, defaultMaximizeModifiers);
    settings.minimizeModifiers = chordOr(object, minimizeModifiersKey, defaultMinimizeModifiers);
    return settings.normalized();
}

QJsonObject WindowControlSettings::toJson() const
{
    return {
        {isEnabledKey, isEnabled},
        {isTilingEnabledKey, isTilingEnabled},
        {showsMoveFeedbackKey, showsMoveFeedback},
        {tilingModifiersKey, chordToJson(tilingModifiers)},
        {maximizeModifiersKey, chordToJson(maximizeModifiers)},
        {minimizeModifiersKey, chordToJson(minimizeModifiers)},
    };
}

}  // namespace lumaro
