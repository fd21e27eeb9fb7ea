/*
 * Talks to the window manager and looks up the compositor over the connection Qt already holds, so
 * nothing here opens or closes one. The constructor finds the connection, the screen number and
 * the root window once. The methods test these first and return early when they are null or none.
 * xcb only queues property changes and messages, so the methods that send them flush before they
 * return.
 */
#include "Platform/X11/X11ApplicationWindows.h"

#include "Platform/Ewmh/EwmhActivation.h"
#include "Platform/X11/X11Screen.h"
#include "Platform/X11/XcbReply.h"

#include <QGuiApplication>

#include <iterator>
#include <string>

namespace lumaro {

namespace {

xcb_connection_t* applicationConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The screen Qt's connection took: the one DISPLAY names.
int defaultScreenNumber()
{
    // Only the screen number is wanted: ":0.1" gives 1 and ":0" gives 0. A name that cannot be
    // parsed leaves 0.
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        xcbReply(host);
    return screen;
}

}  // namespace

X11ApplicationWindows::X11ApplicationWindows()
    : m_connection(applicationConnection())
    , m_screenNumber(defaultScreenNumber())
    , m_atoms(m_connection)
{
    if (const xcb_screen_t* screen = m_connection ? x11Screen(m_connection, m_screenNumber) : nullptr)
        m_root = screen->root;
}

bool X11ApplicationWindows::isCompositing()
{
    if (!m_connection)
        return false;
    const xcb_atom_t selection = m_atoms.atom("_NET_WM_CM_S" + std::to_string(m_screenNumber));
    if (selection == XCB_ATOM_NONE)
        return false;
    const auto owner = xcbReply(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, selection), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

void X11ApplicationWindows::keepOnEveryWorkspace(xcb_window_t window)
{
    if (!m_connection)
        return;
    // One round trip fetches all five atoms, so the atom() calls below are answered from the
    // cache.
    m_atoms.prefetch({"_NET_WM_DESKTOP", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY"});
    const uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_atoms.atom("_NET_WM_DESKTOP"),
        XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    const xcb_atom_t states[] = {m_atoms.atom("_NET_WM_STATE_SKIP_TASKBAR"),
        m_atoms.atom("_NET_WM_STATE_SKIP_PAGER"), m_atoms.atom("_NET_WM_STATE_STICKY")};
    // Appending keeps the states already set on the window, where the desktop above is a single
    // value and is replaced.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, window, m_atoms.atom("_NET_WM_STATE"),
        XCB_ATOM_ATOM, 32, uint32_t(std::size(states)), states);
    xcb_flush(m_connection);
}

bool X11ApplicationWindows::activate(xcb_window_t window, xcb_timestamp_t userTime)
{
    const xcb_atom_t activeWindow
        = m_connection ? m_atoms.atom("_NET_ACTIVE_WINDOW") : xcb_atom_t(XCB_ATOM_NONE);
    if (activeWindow == XCB_ATOM_NONE || m_root == XCB_WINDOW_NONE)
        return false;
    EwmhActivation::request(m_connection, m_root, activeWindow, window, userTime);
    // Success means that the request was written to the server, not that the window became active.
    return xcb_flush(m_connection) > 0;
}

}  // namespace lumaro
