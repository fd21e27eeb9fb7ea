#pragma once

#include "Platform/RootGeometry.h"
#include "Platform/X11/X11Connection.h"

#include <optional>
#include <span>
#include <vector>

namespace lumaro {

// How a window stacks by its _NET_WM_WINDOW_TYPE: ordinary windows (NORMAL, DIALOG or no type),
// docks, and everything else (menus, toolbars, desktop, notifications, ...).
enum class X11WindowKind { ordinary, dock, other };

struct X11ClientWindow {
    xcb_window_t window = XCB_WINDOW_NONE;
    bool viewable = false;
    bool hidden = false;  // _NET_WM_STATE_HIDDEN (minimized or shaded away)
    bool onCurrentDesktop = true;  // on the current desktop or on all of them
    bool skipsTaskbar = false;  // _NET_WM_STATE_SKIP_TASKBAR: not one of the application's own windows
    X11WindowKind kind = X11WindowKind::ordinary;
    std::optional<double> alpha;  // _NET_WM_WINDOW_OPACITY as 0...1
    std::optional<int32_t> processIdentifier;
    std::optional<RootRect> outerFrame;  // client rectangle plus the window manager's frame

    bool isOnScreen() const { return viewable && !hidden && onCurrentDesktop; }

    friend bool operator==(const X11ClientWindow&, const X11ClientWindow&) = default;
};

// The window manager's client windows front to back, and the desktop shown.
struct X11ClientStacking {
    std::vector<xcb_window_t> frontToBack;
    std::optional<uint32_t> currentDesktop;
};

// Reads the window manager's client list with each window's state in a few round trips.
class EwmhWindowList {
public:
    explicit EwmhWindowList(const X11Connection& x11);

    // Front to back; none when the window manager publishes no _NET_CLIENT_LIST_STACKING.
    std::optional<std::vector<X11ClientWindow>> frontToBack() const;
    // The client list alone, in one round trip; none as above.
    std::optional<X11ClientStacking> stacking() const;
    // The state of each window, in order, in one round trip (two with the X-Resource extension).
    std::vector<X11ClientWindow> windows(
        const std::vector<xcb_window_t>& windows, std::optional<uint32_t> currentDesktop) const;

    // The kind a _NET_WM_WINDOW_TYPE list names: the first type the standard knows decides.
    static X11WindowKind kind(const xcb_ewmh_connection_t& ewmh, std::span<const xcb_atom_t> types);

private:
    const X11Connection& m_x11;
    xcb_atom_t m_opacityAtom;
};

}  // namespace lumaro
