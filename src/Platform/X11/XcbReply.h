#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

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

// One round trip: once it returns, the server has handled every request sent before and queued the
// events they caused.
inline void awaitServer(xcb_connection_t* connection)
{
    xcbReply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace lumaro
