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
// The arrow shown for the direction ("←", "→", "↑", "↓").
QString arrowSymbol(ScreenDirection direction);
// Right and down step forward when cycling through screens.
bool isForwardCycle(ScreenDirection direction);

QJsonValue screenDirectionToJson(ScreenDirection direction);
// Throws json::DecodingError for anything but one of the four raw values.
ScreenDirection screenDirectionFromJson(const QJsonValue& value);

}  // namespace lumaro
