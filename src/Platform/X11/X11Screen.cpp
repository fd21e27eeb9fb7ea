/*
 * Steps through the server's screen list from its first entry; a number past the end uses up the
 * iterator and gives null.
 */
#include "Platform/X11/X11Screen.h"

namespace lumaro {

xcb_screen_t* x11Screen(xcb_connection_t* connection, int screenNumber)
{
    if (screenNumber < 0)
        return nullptr;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; index < screenNumber && screens.rem; ++index)
        xcb_screen_next(&screens);
    return screens.rem ? screens.data : nullptr;
}

}  // namespace lumaro
