#pragma once

#include "Models/Geometry.h"

// Whether a window has settled into the maximized frame. Every comparison with a value that is not
// a number fails.
namespace lumaro::FillScreenWindowGeometry {

// An approximate half-screen match, or a target of positive area of which at least 0.9 is covered
// with all four edges within 64 points of the target's.
bool accepts(const Rect& frame, const Rect& targetFrame);

}  // namespace lumaro::FillScreenWindowGeometry
