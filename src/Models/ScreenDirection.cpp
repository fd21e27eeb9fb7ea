/*
 * Converts screen directions to and from their stored text, and supplies their arrows and cycling
 * order. Reading goes through rawValue as well, so writing and reading share one set of strings.
 */
#include "Models/ScreenDirection.h"

#include "Models/JsonCoding.h"

namespace lumaro {

QString rawValue(ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::left: return QStringLiteral("left");
    case ScreenDirection::right: return QStringLiteral("right");
    case ScreenDirection::up: return QStringLiteral("up");
    case ScreenDirection::down: return QStringLiteral("down");
    }
    return {};
}

std::optional<ScreenDirection> screenDirectionFromRawValue(const QString& text)
{
    // Matching is exact and case-sensitive: "left" is found, "Left" is not. A new direction has to
    // be added to allScreenDirections too, or its text would be written but not read back.
    for (const ScreenDirection direction : allScreenDirections) {
        if (rawValue(direction) == text)
            return direction;
    }
    return std::nullopt;
}

QJsonValue screenDirectionToJson(ScreenDirection direction)
{
    return rawValue(direction);
}

ScreenDirection screenDirectionFromJson(const QJsonValue& value)
{
    // A value that is not a string already throws here, with a different message from an unknown
    // text.
    const QString text = json::toText(value, QStringLiteral("a screen direction"));
    if (const auto direction = screenDirectionFromRawValue(text))
        return *direction;
    throw json::DecodingError(QStringLiteral("Unknown screen direction: ") + text);
}

QString arrowSymbol(ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::left: return QStringLiteral("\u2190");
    case ScreenDirection::right: return QStringLiteral("\u2192");
    case ScreenDirection::up: return QStringLiteral("\u2191");
    case ScreenDirection::down: return QStringLiteral("\u2193");
    }
    return {};
}

bool isForwardCycle(ScreenDirection direction)
{
    // Left and up give false, which stands for stepping backward.
    return direction == ScreenDirection::right || direction == ScreenDirection::down;
}

}  // namespace lumaro
