/*
 * Wraps five 32-bit values in one client message event and sends it to the root window, where the
 * substructure event masks deliver it to the window manager even though the event names another
 * window.
 */
#include "Platform/X11/WindowManagerMessage.h"

#include <algorithm>

namespace lumaro {

void sendWindowManagerMessage(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
    xcb_atom_t type, const std::array<std::uint32_t, 5>& data)
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::ranges::copy(data, event.data.data32);
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
}

}  // namespace lumaro
