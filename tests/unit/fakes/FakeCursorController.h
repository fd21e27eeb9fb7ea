#pragma once

#include "Services/Displays/CursorMover.h"

#include <vector>

namespace lumaro::testing {

// A pointer at a settable position; records every warp and follows it when warps succeed.
class FakeCursorController final : public CursorControlling {
public:
    Point location() const override { return position; }
    bool warp(Point point) override
    {
        warps.push_back(point);
        if (warpSucceeds)
            position = point;
        return warpSucceeds;
    }

    Point position;
    bool warpSucceeds = true;
    std::vector<Point> warps;
};

}  // namespace lumaro::testing
