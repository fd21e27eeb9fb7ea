/*
 * Turns one display's stored choices into a JSON object and back. Both directions share the key
 * constants, so renaming one changes writing and reading together, but records saved under the old
 * name no longer supply that value.
 */
#include "Models/DisplayPreference.h"

#include "Models/JsonCoding.h"

#include <limits>

namespace lumaro {

namespace {
constexpr QLatin1String displayIDKey("displayID");
constexpr QLatin1String customNameKey("customName");
constexpr QLatin1String assignedIndexKey("assignedIndex");
constexpr QLatin1String isManagedKey("isManaged");
constexpr QLatin1String defaultJumpPointKey("defaultJumpPoint");
}  // namespace

QJsonObject DisplayPreference::toJson() const
{
    QJsonObject object;
    // Widened to a signed 64-bit integer: QJsonValue has no unsigned 32-bit constructor, and an
    // int could not hold identifiers above 2147483647.
    object.insert(displayIDKey, static_cast<qint64>(displayID));
    if (customName)
        object.insert(customNameKey, *customName);
    if (assignedIndex)
        object.insert(assignedIndexKey, *assignedIndex);
    object.insert(isManagedKey, isManaged);
    if (defaultJumpPoint)
        object.insert(defaultJumpPointKey, jumpPointToJson(*defaultJumpPoint));
    return object;
}

DisplayPreference DisplayPreference::fromJson(const QJsonValue& value)
{
    const QJsonObject object = json::toObject(value, QStringLiteral("a display preference"));
    DisplayPreference preference;
    // The range is checked before the cast, so 4294967296 is rejected instead of wrapping to 0.
    preference.displayID
        = static_cast<std::uint32_t>(json::toInteger(json::requiredMember(object, displayIDKey), 0,
            std::numeric_limits<std::uint32_t>::max(), displayIDKey));
    if (const auto name = json::optionalMember(object, customNameKey))
        preference.customName = json::toText(*name, customNameKey);
    // The bounds are those of int, not of screen numbers, so 99 loads as 99.
    if (const auto index = json::optionalMember(object, assignedIndexKey))
        preference.assignedIndex = static_cast<int>(json::toInteger(
            *index, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), assignedIndexKey));
    preference.isManaged = json::toBool(json::requiredMember(object, isManagedKey), isManagedKey);
    if (const auto jumpPoint = json::optionalMember(object, defaultJumpPointKey))
        preference.defaultJumpPoint = jumpPointFromJson(*jumpPoint);
    return preference;
}

}  // namespace lumaro
