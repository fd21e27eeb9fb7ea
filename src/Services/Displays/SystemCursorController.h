#pragma once

#include "Platform/RandrMonitors.h"
#include "Platform/X11Pointer.h"
#include "Services/Displays/CursorMover.h"

namespace lumaro {

class SystemCursorController : public CursorControlling {
public:
    explicit SystemCursorController(const X11Connection& x11)
        : m_monitors(x11)
        , m_pointer(x11)
    {
    }

    Point location() const override;
    // False without warping while the main display has no positive height.
    bool warp(Point point) override;

private:
    RandrMonitors m_monitors;
    X11Pointer m_pointer;
};

}  // namespace lumaro
