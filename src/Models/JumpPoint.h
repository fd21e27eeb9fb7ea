#pragma once

#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>

namespace lumaro {

// Where a jump to a display puts the pointer.
enum class JumpPoint { screenCenter, activeWindowFocus };

inline constexpr std::array<JumpPoint, 2> allJumpPoints
    = {JumpPoint::screenCenter, JumpPoint::activeWindowFocus};

QString rawValue(JumpPoint jumpPoint);
// Only the two current raw values; the values of earlier releases are read by jumpPointFromJson alone.
std::optional<JumpPoint> jumpPointFromRawValue(const QString& rawValue);

QJsonValue jumpPointToJson(JumpPoint jumpPoint);
// Reads a raw value, mapping the landing points of earlier releases to screenCenter so stored
// preferences keep loading. Throws json::DecodingError for any other value.
JumpPoint jumpPointFromJson(const QJsonValue& value);

}  // namespace lumaro
