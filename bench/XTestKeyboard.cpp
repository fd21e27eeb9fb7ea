/*
 * Sends key presses and releases through XTEST on a connection that it opens and closes itself.
 * Key symbols become a chord of keycodes first; strike() presses that chord and leaves it down, so
 * release() has to follow with the same one.
 */
#include "XTestKeyboard.h"

#include "DefaultScreen.h"
#include "Platform/X11/XcbReply.h"

#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace lumaro {

std::unique_ptr<XTestKeyboard> XTestKeyboard::open()
{
    const auto display = connectToDefaultScreen();
    if (!display)
        return nullptr;
    const auto [connection, screen] = *display;
    return std::unique_ptr<XTestKeyboard>(new XTestKeyboard(connection, screen->root));
}

XTestKeyboard::XTestKeyboard(xcb_connection_t* connection, xcb_window_t root)
    : m_connection(connection)
    , m_root(root)
{
}

XTestKeyboard::~XTestKeyboard()
{
    xcb_disconnect(m_connection);
}

xcb_keycode_t XTestKeyboard::keycode(xcb_keysym_t keysym) const
{
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_connection);
    const auto keycodes = xcbReply(xcb_key_symbols_get_keycode(symbols, keysym));
    const xcb_keycode_t first = keycodes ? keycodes.get()[0] : 0;
    xcb_key_symbols_free(symbols);
    return first;
}

Chord XTestKeyboard::chord(const std::vector<xcb_keysym_t>& modifiers, xcb_keysym_t key) const
{
    Chord chord {{}, keycode(key)};
    for (const xcb_keysym_t modifier : modifiers)
        chord.modifiers.push_back(keycode(modifier));
    return chord;
}

Clock::time_point XTestKeyboard::strike(const Chord& chord)
{
    for (const xcb_keycode_t modifier : chord.modifiers)
        fake(XCB_KEY_PRESS, modifier);
    // This round trip keeps the handling of the modifiers out of a latency measured from the
    // returned moment.
    sync();
    fake(XCB_KEY_PRESS, chord.key);
    // fake() has only queued the press in xcb's buffer, so the clock is read before the flush that
    // sends it.
    const Clock::time_point sent = Clock::now();
    xcb_flush(m_connection);
    return sent;
}

void XTestKeyboard::release(const Chord& chord)
{
    // Keys come up in the reverse of the order in which strike() pressed them.
    fake(XCB_KEY_RELEASE, chord.key);
    for (auto modifier = chord.modifiers.rbegin(); modifier != chord.modifiers.rend(); ++modifier)
        fake(XCB_KEY_RELEASE, *modifier);
    sync();
}

void XTestKeyboard::fake(std::uint8_t type, xcb_keycode_t keycode)
{
    // For a key event the server ignores the root and the coordinates. The time is a delay, and
    // XCB_CURRENT_TIME, which is zero, means none.
    xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, m_root, 0, 0, 0);
}

void XTestKeyboard::sync()
{
    awaitServer(m_connection);
}

}  // namespace lumaro
