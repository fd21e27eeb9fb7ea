/*
 * Computes the half of a visible frame that a tile covers and judges whether a window is close
 * enough to it. accepts() tries a tight match first, then falls back on three looser checks:
 * relative area, shared area and one pinned edge. Since y grows upwards, the up tile is the half
 * with the larger y values.
 */
#include "Models/HalfScreenWindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace lumaro::HalfScreenWindowGeometry {

namespace {

constexpr double matchTolerance = 2;
constexpr double minimumAreaRatio = 0.75;
constexpr double maximumAreaRatio = 1.6;
constexpr double minimumOverlapRatio = 0.9;
constexpr double edgeTolerance = 64;

// The overlap of two rectangles would silently drop a coordinate that is not a number.
bool hasNaN(const Rect& rect)
{
    return std::isnan(rect.x) || std::isnan(rect.y) || std::isnan(rect.w) || std::isnan(rect.h);
}

bool within(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// Picks the edge on the side the tile is pushed to. A window that keeps a minimum size can
// overshoot the opposite edge, so accepts() tests this one only.
double pinnedEdge(const Rect& rect, ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::left: return rect.minX();
    case ScreenDirection::right: return rect.maxX();
    case ScreenDirection::up: return rect.maxY();
    case ScreenDirection::down: return rect.minY();
    }
    return rect.minX();
}

}  // namespace

Rect tileFrame(ScreenDirection direction, const Rect& visibleFrame)
{
    const Rect& frame = visibleFrame;
    // For x 100 and width 1001, the left half spans 100 to 600.5 and the right half 600.5 to 1101;
    // without rounding the halves meet exactly.
    switch (direction) {
    case ScreenDirection::left: return {frame.minX(), frame.minY(), frame.width() * 0.5, frame.height()};
    case ScreenDirection::right: return {frame.midX(), frame.minY(), frame.width() * 0.5, frame.height()};
    case ScreenDirection::up: return {frame.minX(), frame.midY(), frame.width(), frame.height() * 0.5};
    case ScreenDirection::down: return {frame.minX(), frame.minY(), frame.width(), frame.height() * 0.5};
    }
    return frame;
}

bool approximatelyMatches(const Rect& a, const Rect& b)
{
    return within(a.minX(), b.minX(), matchTolerance) && within(a.minY(), b.minY(), matchTolerance)
        && within(a.width(), b.width(), matchTolerance) && within(a.height(), b.height(), matchTolerance);
}

bool accepts(const Rect& frame, const Rect& targetFrame, ScreenDirection direction)
{
    // Negated as a whole, so a NaN size, for which the comparisons are false, is rejected here. It
    // also keeps zero areas out of the divisions below.
    if (!(frame.width() > 0 && frame.height() > 0 && targetFrame.width() > 0 && targetFrame.height() > 0))
        return false;
    if (approximatelyMatches(frame, targetFrame))
        return true;
    if (hasNaN(frame) || hasNaN(targetFrame))
        return false;
    // Against a 960 by 1080 tile, a 1200 by 1080 window has ratio 1.25 and passes; a 1600 by 1080
    // one has about 1.67 and fails.
    const double areaRatio = frame.area() / targetFrame.area();
    if (!(areaRatio >= minimumAreaRatio && areaRatio <= maximumAreaRatio))
        return false;
    const auto overlap = frame.intersected(targetFrame);
    // Dividing by the smaller area gives 1.0 when one frame lies inside the other, so this tests
    // position and leaves size to the ratio above.
    if (!overlap || !(overlap->area() / std::min(frame.area(), targetFrame.area()) >= minimumOverlapRatio))
        return false;
    return within(pinnedEdge(frame, direction), pinnedEdge(targetFrame, direction), edgeTolerance);
}

}  // namespace lumaro::HalfScreenWindowGeometry
