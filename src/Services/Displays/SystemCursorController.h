#pragma once

#include "Platform/Randr/RandrMonitors.h"
#include "Platform/X11/X11Pointer.h"
#include "Services/Displays/CursorControlling.h"

#include <optional>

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

    // The main display's frame is read once and kept until the screen configuration changes, so a
    // jump costs no round trip for it.
    void screenConfigurationChanged() { m_mainFrame.reset(); }

private:
    std::optional<RootRect> mainFrame() const;

    RandrMonitors m_monitors;
    X11Pointer m_pointer;
    mutable std::optional<RootRect> m_mainFrame;
};

}  // namespace lumaro
