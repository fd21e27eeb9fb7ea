/*
 * Both directions flip y around flipBase(), the main display's bottom edge in root pixels, and
 * shift x by its left edge; values bound for root pixels also pass through pixel(), which turns
 * down what int32_t cannot hold.
 */
#include "Platform/DesktopCoordinates.h"

#include <cmath>
#include <limits>

namespace lumaro {

namespace {

// Non-finite or far-off values name no pixel.
std::optional<int32_t> pixel(double value)
{
    // Floored, not truncated, so -0.5 lands in pixel -1 rather than 0.
    const double floored = std::floor(value);
    if (!std::isfinite(floored) || floored < std::numeric_limits<int32_t>::min()
        || floored > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(floored);
}

}  // namespace

std::optional<Point> DesktopCoordinates::toDesktop(RootPoint pixel) const
{
    if (!isUsable())
        return std::nullopt;
    return Point {pixel.x + 0.5 - m_main.x, flipBase() - (pixel.y + 0.5)};
}

std::optional<Rect> DesktopCoordinates::toDesktop(const RootRect& rect) const
{
    if (!isUsable())
        return std::nullopt;
    // The y given is the lower edge: on a main display at y 0 and 1080 high, y 100 with height 200
    // gives 780.
    return Rect {double(rect.x) - m_main.x, flipBase() - (double(rect.y) + rect.height), double(rect.width),
        double(rect.height)};
}

std::optional<RootPoint> DesktopCoordinates::toRoot(Point point) const
{
    const auto x = pixel(point.x + m_main.x);
    const auto y = pixel(flipBase() - point.y);
    if (!isUsable() || !x || !y)
        return std::nullopt;
    return RootPoint {*x, *y};
}

std::optional<RootRect> DesktopCoordinates::toRoot(const Rect& rect) const
{
    // The edges are rounded, not the size: with m_main.x 0, edges 0.4 and 1.6 become 0 and 2, a
    // width of 2.
    const auto left = pixel(rect.minX() + m_main.x + 0.5);
    const auto right = pixel(rect.maxX() + m_main.x + 0.5);
    const auto top = pixel(flipBase() - rect.maxY() + 0.5);
    const auto bottom = pixel(flipBase() - rect.minY() + 0.5);
    if (!isUsable() || !left || !right || !top || !bottom)
        return std::nullopt;
    return RootRect {*left, *top, *right - *left, *bottom - *top};
}

}  // namespace lumaro
