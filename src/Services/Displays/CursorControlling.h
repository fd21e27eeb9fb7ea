#pragma once

// Seam: the cursor mover reads and moves the pointer through this.

#include "Models/Geometry.h"

namespace lumaro {

// The system pointer, in global desktop coordinates.
class CursorControlling {
public:
    virtual ~CursorControlling() = default;

    // Where the pointer is; a point on no display (both coordinates NaN) when it cannot be read.
    virtual Point location() const = 0;
    // Answers whether the pointer now is at the point.
    virtual bool warp(Point point) = 0;
};

}  // namespace lumaro
