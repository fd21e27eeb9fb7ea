/*
 * Computes the overlap of two rectangles from the larger near edges and the smaller far edges:
 * spans 0 to 100 and 60 to 160 share 60 to 100, width 40.
 */
#include "Platform/RootGeometry.h"

#include <algorithm>

namespace lumaro {

std::optional<RootRect> RootRect::intersected(const RootRect& other) const
{
    const int32_t left = std::max(x, other.x);
    const int32_t top = std::max(y, other.y);
    const int32_t rightEdge = std::min(right(), other.right());
    const int32_t bottomEdge = std::min(bottom(), other.bottom());
    if (rightEdge <= left || bottomEdge <= top)
        return std::nullopt;
    return RootRect {left, top, rightEdge - left, bottomEdge - top};
}

}  // namespace lumaro
