/*
 * Implements rectangle arithmetic on an origin and a signed size. Edges are the smaller and larger
 * of both ends, so containment and overlap work the same whichever corner the origin is.
 */
#include "Models/Geometry.h"

#include <algorithm>
#include <cmath>

namespace lumaro {

Rect Rect::standardized() const
{
    // An x of 10 with w of -4 becomes an x of 6 with w of 4.
    return {std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h)};
}

double Rect::minX() const
{
    return std::min(x, x + w);
}
double Rect::maxX() const
{
    return std::max(x, x + w);
}
double Rect::minY() const
{
    return std::min(y, y + h);
}
double Rect::maxY() const
{
    return std::max(y, y + h);
}
double Rect::width() const
{
    return std::abs(w);
}
double Rect::height() const
{
    return std::abs(h);
}

bool Rect::contains(Point point) const
{
    // Of two displays that share an edge, only one claims a point on it.
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

std::optional<Rect> Rect::intersected(const Rect& other) const
{
    // Horizontal spans 0 to 10 and 6 to 20 give left 6 and right 10, so the overlap is 4 wide.
    const double left = std::max(minX(), other.minX());
    const double right = std::min(maxX(), other.maxX());
    const double bottom = std::max(minY(), other.minY());
    const double top = std::min(maxY(), other.maxY());
    if (right <= left || top <= bottom)
        return std::nullopt;
    return Rect {left, bottom, right - left, top - bottom};
}

double Rect::intersectionArea(const Rect& other) const
{
    const auto overlap = intersected(other);
    return overlap ? overlap->area() : 0.0;
}

}  // namespace lumaro
