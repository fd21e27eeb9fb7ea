#include "Platform/DesktopCoordinates.h"

#include <cmath>

namespace lumaro {

std::optional<Point> DesktopCoordinates::toDesktop(RootPoint pixel) const
{
    if (!isUsable())
        return std::nullopt;
    return Point { pixel.x + 0.5 - m_main.x, flipBase() - (pixel.y + 0.5) };
}

std::optional<Rect> DesktopCoordinates::toDesktop(const RootRect& rect) const
{
    if (!isUsable())
        return std::nullopt;
    return Rect { double(rect.x) - m_main.x, flipBase() - (double(rect.y) + rect.height), double(rect.width),
        double(rect.height) };
}

std::optional<RootPoint> DesktopCoordinates::toRoot(Point point) const
{
    if (!isUsable())
        return std::nullopt;
    return RootPoint { int32_t(std::floor(point.x + m_main.x)), int32_t(std::floor(flipBase() - point.y)) };
}

std::optional<RootRect> DesktopCoordinates::toRoot(const Rect& rect) const
{
    if (!isUsable())
        return std::nullopt;
    const auto left = std::lround(rect.minX() + m_main.x);
    const auto right = std::lround(rect.maxX() + m_main.x);
    const auto top = std::lround(flipBase() - rect.maxY());
    const auto bottom = std::lround(flipBase() - rect.minY());
    return RootRect { int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top) };
}

} // namespace lumaro
