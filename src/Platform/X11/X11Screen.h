#pragma once

#include <xcb/xcb.h>

namespace lumaro {

// The screen of that number, as xcb_connect reported the default one; null when the server has none such.
xcb_screen_t* x11Screen(xcb_connection_t* connection, int screenNumber);

}  // namespace lumaro
