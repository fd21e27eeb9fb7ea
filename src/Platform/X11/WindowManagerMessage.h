#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace lumaro {

// Sends the window manager of `root` a client message of that type about the window, with up to five 32-bit
// values, the way ICCCM and EWMH ask clients to; the caller flushes.
void sendWindowManagerMessage(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
    xcb_atom_t type, const std::array<std::uint32_t, 5>& data);

}  // namespace lumaro
