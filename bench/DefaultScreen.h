#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace lumaro {

// A connection of its own to the display DISPLAY names, with that display's default screen.
struct DefaultScreen {
    xcb_connection_t* connection = nullptr;
    const xcb_screen_t* screen = nullptr;
};

// Connects; none, with nothing left open, when no X server answers.
std::optional<DefaultScreen> connectToDefaultScreen();

}  // namespace lumaro
