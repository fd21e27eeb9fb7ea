/*
 * Judges whether a window frame counts as filling a target frame. A near-exact match passes at
 * once; otherwise the window must cover enough of the target and keep its edges near the target's.
 */
#include "Models/FillScreenWindowGeometry.h"

#include "Models/HalfScreenWindowGeometry.h"

#include <cmath>

namespace lumaro::FillScreenWindowGeometry {

namespace {

constexpr double minimumCoverage = 0.9;
constexpr double edgeTolerance = 64;

// The overlap of two rectangles would silently drop a coordinate that is not a number.
bool hasNaN(const Rect& rect)
{
    return std::isnan(rect.x) || std::isnan(rect.y) || std::isnan(rect.w) || std::isnan(rect.h);
}

bool within(double a, double b)
{
    return std::abs(a - b) <= edgeTolerance;
}

}  // namespace

bool accepts(const Rect& frame, const Rect& targetFrame)
{
    if (HalfScreenWindowGeometry::approximatelyMatches(frame, targetFrame))
        return true;
    // Negating the comparison makes a NaN area fail too, and a zero area never reaches the
    // division below.
    if (!(targetFrame.area() > 0) || hasNaN(frame) || hasNaN(targetFrame))
        return false;
    const auto overlap = frame.intersected(targetFrame);
    if (!overlap || !(overlap->area() / targetFrame.area() >= minimumCoverage))
        return false;
    // Coverage alone would accept oversized windows: one of 1100 by 1000 covers a 1000 by 1000
    // target fully from the same origin, but its right edge is 100 off.
    return within(frame.minX(), targetFrame.minX()) && within(frame.maxX(), targetFrame.maxX())
        && within(frame.minY(), targetFrame.minY()) && within(frame.maxY(), targetFrame.maxY());
}

}  // namespace lumaro::FillScreenWindowGeometry
