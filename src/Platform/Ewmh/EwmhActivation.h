#pragma once

#include "Platform/X11/X11Connection.h"

#include <chrono>
#include <optional>
#include <span>

namespace lumaro {

// Asks the window manager to activate windows and watches which window it made active.
class EwmhActivation {
public:
    explicit EwmhActivation(const X11Connection& x11)
        : m_x11(x11)
    {
    }

    // Sends request() on this connection, naming the window active now; false when the request could not
    // be sent.
    bool requestActivation(xcb_window_t window, xcb_timestamp_t timestamp) const;
    // Asks the window manager of `root`, on any connection, to activate the window (_NET_ACTIVE_WINDOW) as a
    // pager would: the timestamp of the user's action makes the request the user's own, and a pager's source
    // indication (2) says so to window managers that would otherwise weigh it against the focused window's
    // last input. `active` is the window active now, if known. The caller flushes.
    static void request(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t activeWindowAtom,
        xcb_window_t window, xcb_timestamp_t timestamp, xcb_window_t active = XCB_WINDOW_NONE);
    std::optional<xcb_window_t> activeWindow() const;
    // Re-reads _NET_ACTIVE_WINDOW whenever it changes until it names one of the windows, at most for
    // `bound`.
    bool waitForActiveWindow(std::span<const xcb_window_t> windows, std::chrono::milliseconds bound) const;

private:
    // Waits for the next change of _NET_ACTIVE_WINDOW; false when none came by the time.
    bool waitForActiveWindowChange(std::chrono::steady_clock::time_point until) const;

    const X11Connection& m_x11;
};

}  // namespace lumaro
