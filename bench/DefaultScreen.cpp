/*
 * Opens an X connection, finds its default screen and hands both to the caller, who then owns the
 * connection.
 */
#include "DefaultScreen.h"

#include "Platform/X11/X11Screen.h"

namespace lumaro {

std::optional<DefaultScreen> connectToDefaultScreen()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    const xcb_screen_t* screen
        = xcb_connection_has_error(connection) ? nullptr : x11Screen(connection, screenNumber);
    // xcb_connect returns an object even on failure, and that too must be disconnected.
    if (!screen) {
        xcb_disconnect(connection);
        return std::nullopt;
    }
    return DefaultScreen {connection, screen};
}

}  // namespace lumaro
