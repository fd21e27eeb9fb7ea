#include "Models/ScreenDirection.h"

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
    return direction == ScreenDirection::right || direction == ScreenDirection::down;
}

}  // namespace lumaro
