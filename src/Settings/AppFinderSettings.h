#pragma once

#include "Settings/HotkeyModifier.h"

#include <QChar>
#include <QJsonObject>
#include <QString>

#include <map>
#include <optional>

namespace lumaro {

// The application the App Finder remembers for a letter.
struct PreferredApplication {
    QString bundleIdentifier;
    QString name;

    QString id() const { return bundleIdentifier; }

    // Whether the name answers to the letter; the bundle identifier plays no part.
    // Callers matching many names keep one ApplicationNameMatcher instead.
    bool matches(QChar initial) const;

    // Stored form: {"bundleIdentifier": text, "name": text}, both required.
    // Throws json::DecodingError.
    static PreferredApplication fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    friend bool operator==(const PreferredApplication&, const PreferredApplication&) = default;
};

// The stored App Finder choices: its chord and the application remembered for each letter A to Z.
struct AppFinderSettings {
    inline static const ModifierChord defaultModifiers
        = {HotkeyModifier::control, HotkeyModifier::option, HotkeyModifier::command};

    // The App Finder is always on; the flag is kept because it is part of the stored record.
    bool isEnabled = true;
    ModifierChord modifiers = defaultModifiers;
    // Keyed by the upper-case letter once normalized.
    std::map<QString, PreferredApplication> preferredApplications;

    static AppFinderSettings defaults() { return {}; }

    // A copy with a chord of 2 or 3 distinct modifiers (else the default chord), only the entries
    // under a single ASCII letter with a non-empty bundle identifier and name, stored under the
    // upper-case letter, and isEnabled true.
    AppFinderSettings normalized() const;

    // The application remembered for the letter, in either case.
    std::optional<PreferredApplication> preferredApplication(QChar letter) const;

    // Stored form: {"isEnabled", "modifiers", "preferredApplications"}, all required; decoding
    // does not normalize. Throws json::DecodingError.
    static AppFinderSettings fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    friend bool operator==(const AppFinderSettings&, const AppFinderSettings&) = default;
};

}  // namespace lumaro
