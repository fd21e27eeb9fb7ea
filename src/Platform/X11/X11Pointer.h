#pragma once

#include "Platform/RootGeometry.h"
#include "Platform/X11/X11Connection.h"

#include <optional>

namespace lumaro {

// The pointer on the root window, in root pixels.
class X11Pointer {
public:
    explicit X11Pointer(const X11Connection& x11)
        : m_x11(x11)
    {
    }

    // None when the pointer is on another screen or the server does not answer.
    std::optional<RootPoint> position() const;
    // X reports nothing about a warp, so the pointer is read back: true only when it arrived.
    bool warp(RootPoint target) const;

private:
    const X11Connection& m_x11;
};

}  // namespace lumaro
