/*
 * Grabs each given key on the root window and warps the pointer to that key's point on a press.
 * start() connects and grabs on the caller's thread, then the constructor starts a second thread
 * that runs serve() until the destructor stops it.
 */
#include "BareJumper.h"

#include "DefaultScreen.h"
#include "Platform/X11/XcbReply.h"

#include <poll.h>

namespace lumaro {

std::unique_ptr<BareJumper> BareJumper::start(
    std::uint16_t modifiers, const std::vector<std::pair<xcb_keycode_t, RootPoint>>& jumps)
{
    const auto display = connectToDefaultScreen();
    if (!display)
        return nullptr;
    const auto [connection, screen] = *display;
    for (const auto& jump : jumps) {
        const auto error = xcbReply(xcb_request_check(connection,
            xcb_grab_key_checked(connection, 0, screen->root, modifiers, jump.first, XCB_GRAB_MODE_ASYNC,
                XCB_GRAB_MODE_ASYNC)));
        // Closing the connection also releases the keys grabbed in earlier rounds.
        if (error) {
            xcb_disconnect(connection);
            return nullptr;
        }
    }
    return std::unique_ptr<BareJumper>(new BareJumper(connection, screen->root, jumps));
}

// The thread reads the other members as soon as it starts, so m_thread must stay declared last.
BareJumper::BareJumper(
    xcb_connection_t* connection, xcb_window_t root, std::vector<std::pair<xcb_keycode_t, RootPoint>> jumps)
    : m_connection(connection)
    , m_root(root)
    , m_jumps(std::move(jumps))
    , m_thread([this] { serve(); })
{
}

BareJumper::~BareJumper()
{
    m_isStopped = true;
    // Join first: serve() uses the connection until it returns.
    m_thread.join();
    xcb_disconnect(m_connection);
}

void BareJumper::serve()
{
    while (!m_isStopped) {
        pollfd socket {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        // The timeout lets the loop see m_isStopped within about 100 ms when no key arrives.
        poll(&socket, 1, 100);
        while (const auto event = xcbReply(xcb_poll_for_event(m_connection))) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
                const auto keycode = reinterpret_cast<const xcb_key_press_event_t*>(event.get())->detail;
                for (const auto& [jumpKey, point] : m_jumps) {
                    if (jumpKey == keycode) {
                        xcb_warp_pointer(m_connection, XCB_NONE, m_root, 0, 0, 0, 0,
                            static_cast<std::int16_t>(point.x), static_cast<std::int16_t>(point.y));
                    }
                }
                // Without the flush the warp could sit in xcb's output buffer.
                xcb_flush(m_connection);
            }
        }
    }
}

}  // namespace lumaro
