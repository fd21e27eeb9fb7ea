#pragma once

#include "Platform/X11Connection.h"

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

private:
    const X11Connection& m_x11;
};

}  // namespace lumaro
