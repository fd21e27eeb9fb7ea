#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

#include <xcb/xcb.h>

namespace lumaro {

// What the X server says about windows, read on any connection. A window that is gone reads as empty: no
// bytes, no values, a null rectangle.

// A property's bytes as stored: text properties such as WM_CLASS and _NET_WM_NAME.
QByteArray propertyBytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

// A property of 32-bit values: CARDINAL, WINDOW or ATOM lists.
std::vector<uint32_t> propertyValues(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

// Mapped, and so are all its ancestors.
bool isViewable(xcb_connection_t* connection, xcb_window_t window);

// The window's own rectangle in root pixels: a managed window's client area, without the frame.
QRect rootGeometry(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window);

// The window that has the keyboard focus.
xcb_window_t inputFocus(xcb_connection_t* connection);

// The first key that produces the key symbol in the server's keyboard map; 0 when none does.
xcb_keycode_t keycodeOf(xcb_connection_t* connection, uint32_t keysym);

// A child of the root window: an override-redirect window such as the program's panels, or a window
// manager's frame (which has no title of its own).
struct TopLevelWindow {
    xcb_window_t id = XCB_WINDOW_NONE;
    // _NET_WM_NAME.
    QString title;
    // In root pixels.
    QRect geometry;
    bool viewable = false;
    bool overrideRedirect = false;
};

// The root window's children, bottom to top.
std::vector<TopLevelWindow> topLevelWindows(xcb_connection_t* connection, xcb_window_t root);

}  // namespace lumaro
