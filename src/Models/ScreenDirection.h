#pragma once

#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>

namespace lumaro {

// Desktop directions: left = smaller x, right = larger x, up = larger y, down = smaller y.
enum class ScreenDirection { left, right, up, down };

inline constexpr std::array<ScreenDirection, 4> allScreenDirections
    = {ScreenDirection::left, ScreenDirection::right, ScreenDirection::up, ScreenDirection::down};

QString rawValue(ScreenDirection direction);
std::optional<ScreenDirection> screenDirectionFromRawValue(const QString& rawValue);
QJsonValue screenDirectionToJson(ScreenDirection direction);
// Reads a raw value; throws json::DecodingError for any other value.
ScreenDirection screenDirectionFromJson(const QJsonValue& value);
// The arrow shown for the direction ("←", "→", "↑", "↓").
QString arrowSymbol(ScreenDirection direction);
// Right and down step forward when cycling through screens.
bool isForwardCycle(ScreenDirection direction);

}  // namespace lumaro
