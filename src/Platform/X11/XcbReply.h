#pragma once

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

namespace lumaro {

// Frees what xcb hands over with malloc: replies, errors, events and keycode lists.
struct XcbFree {
    void operator()(void* data) const noexcept { std::free(data); }
};

// The one owner of a reply, error or event of xcb; null when xcb returned none.
template <typename Reply> using XcbReply = std::unique_ptr<Reply, XcbFree>;

template <typename Reply> XcbReply<Reply> xcbReply(Reply* reply)
{
    return XcbReply<Reply>(reply);
}

// Waits for the reply to one request, with a deadline at most until then; none on an error, a broken
// connection or a reply that comes too late (it is discarded then).
template <typename Reply>
XcbReply<Reply> awaitReply(xcb_connection_t* connection, unsigned int sequence,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt)
{
    if (!deadline)
        return xcbReply(static_cast<Reply*>(xcb_wait_for_reply(connection, sequence, nullptr)));
    if (xcb_flush(connection) <= 0)
        return nullptr;
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(connection, sequence, &reply, &error)) {
            xcbReply(error);
            return xcbReply(static_cast<Reply*>(reply));
        }
        const auto remaining
            = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
        if (xcb_connection_has_error(connection) || remaining.count() <= 0) {
            xcb_discard_reply(connection, sequence);
            return nullptr;
        }
        pollfd descriptor {xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&descriptor, 1, int(remaining.count()));
    }
}

// One round trip: once it returns, the server has handled every request sent before and queued the
// events they caused.
inline void awaitServer(xcb_connection_t* connection)
{
    xcbReply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace lumaro
