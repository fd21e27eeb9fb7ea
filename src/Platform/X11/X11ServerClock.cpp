#include "Platform/X11/X11ServerClock.h"

#include "Platform/X11/XcbReply.h"

namespace lumaro {

X11ServerClock::X11ServerClock(const X11Connection& x11)
    : m_x11(x11)
    , m_property(x11.atom("_LUMARO_SERVER_TIME"))
    , m_window(xcb_generate_id(x11.connection()))
{
    // Never mapped; it exists only to have its property changes reported.
    const uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(x11.connection(), 0, m_window, x11.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
}

X11ServerClock::~X11ServerClock()
{
    xcb_destroy_window(m_x11.connection(), m_window);
    xcb_flush(m_x11.connection());
}

std::optional<xcb_timestamp_t> X11ServerClock::now() const
{
    xcb_connection_t* connection = m_x11.connection();
    xcb_change_property(
        connection, XCB_PROP_MODE_APPEND, m_window, m_property, XCB_ATOM_STRING, 8, 0, nullptr);
    // The server sends the notification before it answers any later request, so after this round
    // trip the event is already queued.
    awaitServer(connection);

    std::optional<xcb_timestamp_t> time;
    while (const auto event = xcbReply(xcb_poll_for_queued_event(connection))) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->window == m_window && notify->atom == m_property)
                time = notify->time;
        }
    }
    return time;
}

}  // namespace lumaro
