#pragma once

#include "Platform/ApplicationIdentity.h"
#include "Platform/X11/X11Connection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lumaro {

// Reads what client windows tell about their applications, and which window is active.
class X11WindowIdentityReader {
public:
    explicit X11WindowIdentityReader(const X11Connection& x11);

    // One identity per window, in order, in a single round trip; a window that is gone or cannot be read
    // gives an empty identity.
    std::vector<WindowIdentity> identities(const std::vector<xcb_window_t>& windows) const;
    // The window the window manager names active (_NET_ACTIVE_WINDOW); none when there is none.
    std::optional<xcb_window_t> activeWindow() const;
    // The process that owns the window: its X-Resource client, else its _NET_WM_PID.
    std::optional<std::int32_t> owner(xcb_window_t window) const;

private:
    const X11Connection& m_x11;
    xcb_atom_t m_gtkApplicationIdAtom;
    xcb_atom_t m_kdeDesktopFileAtom;
};

}  // namespace lumaro
