#pragma once

#include "Platform/X11/X11Connection.h"

#include <optional>

namespace lumaro {

// The X server's current time, for requests that need a real timestamp when no user event gave one.
// Reads it from the PropertyNotify of a zero-length append to a window of its own, so it reads events
// from the connection: give it one whose events no one else reads.
class X11ServerClock {
public:
    explicit X11ServerClock(const X11Connection& x11);
    ~X11ServerClock();
    X11ServerClock(const X11ServerClock&) = delete;
    X11ServerClock& operator=(const X11ServerClock&) = delete;

    // None when the server does not answer.
    std::optional<xcb_timestamp_t> now() const;

private:
    const X11Connection& m_x11;
    xcb_atom_t m_property;
    xcb_window_t m_window;
};

}  // namespace lumaro
