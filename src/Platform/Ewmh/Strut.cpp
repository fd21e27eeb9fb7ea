/*
 * Turns dock reservations into bands of root pixels and cuts a monitor's rectangle back by those
 * that touch it. A band on a far root edge, such as x 0 to 30 for a monitor starting at x 1920,
 * leaves it whole.
 */
#include "Platform/Ewmh/Strut.h"

#include <algorithm>

namespace lumaro {

namespace {

// Both ends are inclusive, so 0 to 1079 covers 1080 pixels; a reversed range gives 0.
int32_t span(uint32_t first, uint32_t last)
{
    return last >= first ? int32_t(last - first + 1) : 0;
}

}  // namespace

Strut Strut::spanningEdges(uint32_t left, uint32_t right, uint32_t top, uint32_t bottom, const RootRect& root)
{
    // Clamped before the cast, since -1 from an empty root would wrap to a huge unsigned value.
    const uint32_t lastX = uint32_t(std::max(root.right() - 1, 0));
    const uint32_t lastY = uint32_t(std::max(root.bottom() - 1, 0));
    return {left, right, top, bottom, 0, lastY, 0, lastY, 0, lastX, 0, lastX};
}

RootRect visibleArea(const RootRect& monitor, const RootRect& root, std::span<const Strut> struts)
{
    int32_t left = monitor.x, top = monitor.y, right = monitor.right(), bottom = monitor.bottom();
    // Tested against the whole monitor, not the area left so far, so the order of struts does not
    // matter.
    const auto overlaps = [&monitor](const RootRect& reserved) {
        return !reserved.isEmpty() && monitor.intersected(reserved).has_value();
    };
    for (const Strut& strut : struts) {
        const RootRect leftBand {
            root.x, int32_t(strut.leftStartY), int32_t(strut.left), span(strut.leftStartY, strut.leftEndY)};
        const RootRect rightBand {root.right() - int32_t(strut.right), int32_t(strut.rightStartY),
            int32_t(strut.right), span(strut.rightStartY, strut.rightEndY)};
        const RootRect topBand {
            int32_t(strut.topStartX), root.y, span(strut.topStartX, strut.topEndX), int32_t(strut.top)};
        const RootRect bottomBand {int32_t(strut.bottomStartX), root.bottom() - int32_t(strut.bottom),
            span(strut.bottomStartX, strut.bottomEndX), int32_t(strut.bottom)};
        // Reservations on one edge do not add up: widths 30 and 50 from x 0 leave 50.
        if (overlaps(leftBand))
            left = std::max(left, leftBand.right());
        if (overlaps(rightBand))
            right = std::min(right, rightBand.x);
        if (overlaps(topBand))
            top = std::max(top, topBand.bottom());
        if (overlaps(bottomBand))
            bottom = std::min(bottom, bottomBand.y);
    }
    // Opposite reservations may cross, which gives a size of zero rather than a negative one.
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace lumaro
