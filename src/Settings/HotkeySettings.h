#pragma once

#include "Settings/HotkeyModifier.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

namespace lumaro {

// The three pointer-shortcut groups; each selects one chord of HotkeySettings.
enum class HotkeyGroup { screenID, screenSwitch, overlay };

inline constexpr std::array<HotkeyGroup, 3> allHotkeyGroups
    = {HotkeyGroup::screenID, HotkeyGroup::screenSwitch, HotkeyGroup::overlay};

QString rawValue(HotkeyGroup group);
std::optional<HotkeyGroup> hotkeyGroupFromRawValue(const QString& rawValue);

// The chords of the pointer shortcuts. Normalized values hold exactly two distinct modifiers per chord.
struct HotkeySettings {
    // Every group's default and the replacement of an invalid chord; the groups' trigger keys differ,
    // so sharing the chord makes no collision.
    static inline const ModifierChord defaultModifiers = {HotkeyModifier::control, HotkeyModifier::command};

    ModifierChord screenIDModifiers = defaultModifiers;
    ModifierChord screenSwitchModifiers = defaultModifiers;
    ModifierChord overlayModifiers = defaultModifiers;

    const ModifierChord& modifiers(HotkeyGroup group) const;
    ModifierChord& modifiers(HotkeyGroup group);

    HotkeySettings normalized() const;

    // Every key is optional; the legacy "modifiers" chord fills the groups that have no chord of their
    // own. Returns a normalized value; throws json::DecodingError for a present key of the wrong form.
    static HotkeySettings fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    friend bool operator==(const HotkeySettings&, const HotkeySettings&) = default;
};

}  // namespace lumaro
