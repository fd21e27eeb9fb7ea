#pragma once

#include <QString>

#include <array>

namespace lumaro {

// Desktop directions: left = smaller x, right = larger x, up = larger y, down = smaller y.
enum class ScreenDirection { left, right, up, down };

inline constexpr std::array<ScreenDirection, 4> allScreenDirections
    = {ScreenDirection::left, ScreenDirection::right, ScreenDirection::up, ScreenDirection::down};

QString rawValue(ScreenDirection direction);
// The arrow shown for the direction ("←", "→", "↑", "↓").
QString arrowSymbol(ScreenDirection direction);
// Right and down step forward when cycling through screens.
bool isForwardCycle(ScreenDirection direction);

}  // namespace lumaro
