/*
 * Converts the App Finder choices to and from JSON, repairs them, and finds the application
 * remembered for a letter. Decoding keeps the entries as stored, so keys such as "a" or "12" stay
 * in the map until normalized() filters them. The lookup upper-cases only the letter it is given,
 * so decoded settings have to be normalized before lookups can be relied on.
 */
#include "Settings/AppFinderSettings.h"

#include "Models/JsonCoding.h"
#include "Settings/ApplicationNameMatcher.h"

namespace lumaro {

bool PreferredApplication::matches(QChar initial) const
{
    return ApplicationNameMatcher().matches(name, initial);
}

PreferredApplication PreferredApplication::fromJson(const QJsonObject& object)
{
    return {
        json::toText(json::requiredMember(object, QStringLiteral("bundleIdentifier")),
            QStringLiteral("bundleIdentifier")),
        json::toText(json::requiredMember(object, QStringLiteral("name")), QStringLiteral("name")),
    };
}

QJsonObject PreferredApplication::toJson() const
{
    return {{QStringLiteral("bundleIdentifier"), bundleIdentifier}, {QStringLiteral("name"), name}};
}

namespace {

// Compares code units with the ASCII ranges instead of asking QChar::isLetter, which would also
// let in letters such as "É".
bool isAsciiLetterKey(const QString& key)
{
    if (key.size() != 1)
        return false;
    const char16_t character = key.front().unicode();
    return (character >= u'A' && character <= u'Z') || (character >= u'a' && character <= u'z');
}

}  // namespace

AppFinderSettings AppFinderSettings::normalized() const
{
    // Starts from the defaults and copies over only what passes; isEnabled is not copied, which is
    // how a stored false becomes true.
    AppFinderSettings result;
    if (isValidChord(modifiers, 2, 3))
        result.modifiers = modifiers;
    for (const auto& [key, application] : preferredApplications) {
        if (!isAsciiLetterKey(key) || application.bundleIdentifier.isEmpty() || application.name.isEmpty())
            continue;
        // When a and A both survive, the entry already stored under A wins whatever the order.
        const QString letter = key.toUpper();
        // With "A" holding Mail and "a" holding Maps, the first is assigned and try_emplace then
        // leaves it alone, so A stays Mail.
        if (key == letter)
            result.preferredApplications.insert_or_assign(letter, application);
        else
            result.preferredApplications.try_emplace(letter, application);
    }
    return result;
}

std::optional<PreferredApplication> AppFinderSettings::preferredApplication(QChar letter) const
{
    // An entry still stored under "a" is not found, even when asked for with 'a', because the
    // search is for "A".
    const auto found = preferredApplications.find(QString(letter).toUpper());
    if (found == preferredApplications.end())
        return std::nullopt;
    return found->second;
}

AppFinderSettings AppFinderSettings::fromJson(const QJsonObject& object)
{
    AppFinderSettings settings;
    settings.isEnabled = json::toBool(
        json::requiredMember(object, QStringLiteral("isEnabled")), QStringLiteral("isEnabled"));
    settings.modifiers = chordFromJson(
        json::requiredMember(object, QStringLiteral("modifiers")), QStringLiteral("modifiers"));
    const QJsonObject stored
        = json::toObject(json::requiredMember(object, QStringLiteral("preferredApplications")),
            QStringLiteral("preferredApplications"));
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const QString context = QStringLiteral("preferred application \"%1\"").arg(it.key());
        // Nothing is filtered here: "a" and "A" stay two entries. One malformed entry throws and
        // so fails the whole decoding.
        settings.preferredApplications.insert_or_assign(
            it.key(), PreferredApplication::fromJson(json::toObject(it.value(), context)));
    }
    return settings;
}

QJsonObject AppFinderSettings::toJson() const
{
    QJsonObject applications;
    for (const auto& [letter, application] : preferredApplications)
        applications.insert(letter, application.toJson());
    return {
        {QStringLiteral("isEnabled"), isEnabled},
        {QStringLiteral("modifiers"), chordToJson(modifiers)},
        {QStringLiteral("preferredApplications"), applications},
    };
}

}  // namespace lumaro
