#pragma once

#include "LatencySummary.h"

#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace lumaro {

// Modifier keys held while one more key is struck.
struct Chord {
    std::vector<xcb_keycode_t> modifiers;
    xcb_keycode_t key = 0;
};

// Presses keys as a user would, through the XTEST extension on a connection of its own, so the sending
// never shares a queue with the observing.
class XTestKeyboard {
public:
    static std::unique_ptr<XTestKeyboard> open();
    ~XTestKeyboard();
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    // The first keycode of a key symbol in the server's keymap, 0 when none has it.
    xcb_keycode_t keycode(xcb_keysym_t keysym) const;
    Chord chord(const std::vector<xcb_keysym_t>& modifiers, xcb_keysym_t key) const;

    // Holds the modifiers down and waits until the server has them, then presses the key; returns the
    // moment right before the key press left for the server.
    Clock::time_point strike(const Chord& chord);
    void release(const Chord& chord);

private:
    XTestKeyboard(xcb_connection_t* connection, xcb_window_t root);
    void fake(std::uint8_t type, xcb_keycode_t keycode);
    void sync();

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
};

}  // namespace lumaro
