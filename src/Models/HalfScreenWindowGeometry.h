#pragma once

#include "Models/Geometry.h"
#include "Models/ScreenDirection.h"

// Whether a window has settled into a half-screen tile. Window managers round frames and keep
// minimum sizes, so the rule tolerates small differences. Every comparison with a value that is
// not a number fails.
namespace lumaro::HalfScreenWindowGeometry {

// Minimum x, minimum y, width and height each differ by at most 2 points.
bool approximatelyMatches(const Rect& a, const Rect& b);

// Both sizes positive, then either an approximate match, or an area between 0.75 and 1.6 times the
// target's with at least 0.9 of the smaller area shared and the pinned edge (left: minimum x,
// right: maximum x, up: maximum y, down: minimum y) within 64 points of the target's.
bool accepts(const Rect& frame, const Rect& targetFrame, ScreenDirection direction);

}  // namespace lumaro::HalfScreenWindowGeometry
