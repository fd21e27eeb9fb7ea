#pragma once

#include "Platform/X11/X11Atoms.h"

#include <xcb/xcb.h>

namespace lumaro {

// X11 requests for this program's own windows, sent on the connection Qt made for them and interning
// that connection's atoms once. Off X11 (the unit tests' offscreen platform) it asks nothing and answers
// no. Made once the application object exists.
class X11ApplicationWindows {
public:
    X11ApplicationWindows();

    // Whether a compositing manager runs on the screen, that is whether the `_NET_WM_CM_S<screen>`
    // selection has an owner.
    bool isCompositing();
    // Asks the window manager, before the window is first mapped, to show it on every workspace and to
    // keep it out of the taskbar and the pager.
    void keepOnEveryWorkspace(xcb_window_t window);
    // Asks the window manager to activate a window just shown as the user's doing at that time, so one
    // that prevents focus stealing still gives it the keyboard; false when the request cannot be sent.
    bool activate(xcb_window_t window, xcb_timestamp_t userTime);

private:
    xcb_connection_t* m_connection = nullptr;
    int m_screenNumber = 0;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    X11Atoms m_atoms;
};

}  // namespace lumaro
