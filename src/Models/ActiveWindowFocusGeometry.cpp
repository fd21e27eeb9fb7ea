/*
 * Plain arithmetic on two rectangles: the size is settled first, as both the centring and the
 * limits on the origin depend on it.
 */
#include "Models/ActiveWindowFocusGeometry.h"

#include <algorithm>

namespace lumaro::ActiveWindowFocusGeometry {

Rect constrainedWindowFrame(const Rect& originalFrame, const Rect& visibleFrame)
{
    // The outer min wins over the 1-point floor: width 0 becomes 1, but stays 0.5 in a visible
    // frame 0.5 wide.
    const double width = std::min(visibleFrame.width(), std::max(1.0, originalFrame.width()));
    const double height = std::min(visibleFrame.height(), std::max(1.0, originalFrame.height()));
    const double centredX = visibleFrame.midX() - width / 2;
    const double centredY = visibleFrame.midY() - height / 2;
    const double x = std::min(visibleFrame.maxX() - width, std::max(centredX, visibleFrame.minX()));
    const double y = std::min(visibleFrame.maxY() - height, std::max(centredY, visibleFrame.minY()));
    return {x, y, width, height};
}

}  // namespace lumaro::ActiveWindowFocusGeometry
