/*
 * Sends blocking pointer requests to the root window; warp() ends by calling position() and
 * compares the place read back with the target.
 */
#include "Platform/X11/X11Pointer.h"

#include "Platform/X11/XcbReply.h"

namespace lumaro {

std::optional<RootPoint> X11Pointer::position() const
{
    xcb_connection_t* connection = m_x11.connection();
    const auto reply
        = xcbReply(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, m_x11.root()), nullptr));
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return RootPoint {reply->root_x, reply->root_y};
}

bool X11Pointer::warp(RootPoint target) const
{
    // The request carries 16-bit coordinates: 40000 would wrap to -25536 in the casts below, so
    // such a target is refused before anything is sent.
    if (target.x < INT16_MIN || target.x > INT16_MAX || target.y < INT16_MIN || target.y > INT16_MAX)
        return false;
    const auto cookie = xcb_warp_pointer_checked(
        m_x11.connection(), XCB_WINDOW_NONE, m_x11.root(), 0, 0, 0, 0, int16_t(target.x), int16_t(target.y));
    const auto arrived = position();
    // Answered together with the query above, so checking costs no extra round trip.
    const auto error = xcbReply(xcb_request_check(m_x11.connection(), cookie));
    // An unanswered query leaves arrived empty, which equals no target.
    return !error && arrived == target;
}

}  // namespace lumaro
