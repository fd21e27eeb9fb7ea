#pragma once

#include "Models/Geometry.h"

namespace lumaro {

// The system pointer in global desktop coordinates.
class CursorControlling {
public:
    virtual ~CursorControlling() = default;

    // Where the pointer is; a point on no display (both coordinates NaN) when it cannot be read.
    virtual Point location() = 0;
    // Moves the pointer and answers whether it arrived.
    virtual bool warp(Point point) = 0;
};

}  // namespace lumaro
