#pragma once

#include "Models/Geometry.h"

namespace lumaro::ActiveWindowFocusGeometry {

// The frame a window gets when it is placed on a display: its own size, shrunk to the visible
// frame where it does not fit and at least 1 point unless the visible frame is smaller, centred
// in the visible frame. The window's own position plays no part.
Rect constrainedWindowFrame(const Rect& originalFrame, const Rect& visibleFrame);

}  // namespace lumaro::ActiveWindowFocusGeometry
