#include "Platform/PrimaryScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace lumaro {

std::optional<QRect> rootGeometryFromPrimaryScreen(const Rect& rect)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->geometry().height() <= 0)
        return std::nullopt;
    const QRect main = screen->geometry();
    const double flipBase = double(main.y()) + main.height();
    const auto pixel = [](double value) { return int(std::lround(value)); };
    return QRect(pixel(rect.minX() - main.x()), pixel(flipBase - rect.maxY()), pixel(rect.width()),
        pixel(rect.height()));
}

}  // namespace lumaro
