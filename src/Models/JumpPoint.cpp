/*
 * Converts jump points to and from their stored text. Both reading paths compare against rawValue,
 * so its strings are the storage format, and changing one would make preferences already saved
 * with it unreadable.
 */
#include "Models/JumpPoint.h"

#include "Models/JsonCoding.h"

namespace lumaro {

QString rawValue(JumpPoint jumpPoint)
{
    switch (jumpPoint) {
    case JumpPoint::screenCenter: return QStringLiteral("screenCenter");
    case JumpPoint::activeWindowFocus: return QStringLiteral("activeWindowFocus");
    }
    return {};
}

std::optional<JumpPoint> jumpPointFromRawValue(const QString& text)
{
    for (JumpPoint jumpPoint : allJumpPoints) {
        if (rawValue(jumpPoint) == text)
            return jumpPoint;
    }
    return std::nullopt;
}

QJsonValue jumpPointToJson(JumpPoint jumpPoint)
{
    return rawValue(jumpPoint);
}

JumpPoint jumpPointFromJson(const QJsonValue& value)
{
    const QString text = json::toText(value, QStringLiteral("a jump point"));
    // Current names are tried first; the older ones below are accepted on reading but never
    // written back, so saving the result stores "screenCenter".
    if (const auto jumpPoint = jumpPointFromRawValue(text))
        return *jumpPoint;
    if (text == QLatin1String("custom") || text == QLatin1String("topWindowCenter")
        || text == QLatin1String("visibleCenter"))
        return JumpPoint::screenCenter;
    throw json::DecodingError(QStringLiteral("Unknown jump point: ") + text);
}

}  // namespace lumaro
