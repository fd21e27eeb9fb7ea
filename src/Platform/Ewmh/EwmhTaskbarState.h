#pragma once

#include "Platform/X11/X11Connection.h"

#include <chrono>

namespace lumaro {

// Whether a window of ours is listed in taskbars and pagers (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER), and whether the window manager has taken it.
class EwmhTaskbarState {
public:
    explicit EwmhTaskbarState(const X11Connection& x11)
        : m_x11(x11)
    {
    }

    // The window manager manages the window, shown or minimized (its WM_STATE is normal or iconic).
    bool isManaged(xcb_window_t window) const;

    // A managed window's state can only change through the window manager, so it gets the request; a
    // window not yet mapped gets the property itself, which the window manager reads when it maps it.
    // Returns once the server has the change; false when it could not be made.
    bool setSkipsTaskbarAndPager(xcb_window_t window, bool skip) const;
    // The same for a window the toolkit is about to map. A window manager that still holds it from
    // before its last hide drops its state as it lets go, so this first waits for that, at most `bound`.
    bool setSkipsTaskbarAndPagerBeforeMapping(
        xcb_window_t window, bool skip, std::chrono::milliseconds bound) const;

private:
    bool writeState(xcb_window_t window, bool skip) const;

    const X11Connection& m_x11;
};

}  // namespace lumaro
