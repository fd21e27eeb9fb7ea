#pragma once

#include "Models/Geometry.h"
#include "Models/ScreenDirection.h"

// Half-screen tiles: the frame a tile covers and whether a window has settled into it. Window managers
// round frames and keep minimum sizes, so the rule tolerates small differences. Every comparison with a
// value that is not a number fails.
namespace lumaro::HalfScreenWindowGeometry {

// The half of a visible frame a tile covers, in exact fractions.
Rect tileFrame(ScreenDirection direction, const Rect& visibleFrame);

// Minimum x, minimum y, width and height each differ by at most 2 points.
bool approximatelyMatches(const Rect& a, const Rect& b);

// Both sizes positive, then either an approximate match, or an area between 0.75 and 1.6 times the
// target's with at least 0.9 of the smaller area shared and the pinned edge (left: minimum x,
// right: maximum x, up: maximum y, down: minimum y) within 64 points of the target's.
bool accepts(const Rect& frame, const Rect& targetFrame, ScreenDirection direction);

}  // namespace lumaro::HalfScreenWindowGeometry
