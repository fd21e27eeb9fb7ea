#include "DesktopObserver.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace lumaro {

namespace {

template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto reply = owned(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

}  // namespace

std::unique_ptr<DesktopObserver> DesktopObserver::open(PointerObservation observation)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<DesktopObserver>(new DesktopObserver(connection, observation));
}

DesktopObserver::DesktopObserver(xcb_connection_t* connection, PointerObservation observation)
    : m_connection(connection)
    , m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
    , m_observation(observation)
    , m_netWmName(internAtom(connection, "_NET_WM_NAME"))
    , m_utf8String(internAtom(connection, "UTF8_STRING"))
{
    // Motion reaches the root when no window lies under the pointer, as at the monitors' centres.
    const std::uint32_t events = XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &events);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

DesktopObserver::~DesktopObserver()
{
    xcb_disconnect(m_connection);
}

RootPoint DesktopObserver::pointer()
{
    const auto reply
        = owned(xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
    return reply ? RootPoint {reply->root_x, reply->root_y} : RootPoint {-1, -1};
}

void DesktopObserver::warpPointer(RootPoint point)
{
    xcb_warp_pointer(m_connection, XCB_NONE, m_root, 0, 0, 0, 0, static_cast<std::int16_t>(point.x),
        static_cast<std::int16_t>(point.y));
    while (pointer() != point) { }
    discardEvents();
}

std::optional<Clock::time_point> DesktopObserver::waitForPointerAt(
    RootPoint point, Clock::time_point deadline)
{
    if (m_observation == PointerObservation::queries) {
        while (Clock::now() < deadline) {
            const RootPoint seen = pointer();
            const Clock::time_point at = Clock::now();
            if (seen == point)
                return at;
        }
        return std::nullopt;
    }
    while (auto event = nextEvent(deadline)) {
        if ((event->first->response_type & 0x7f) != XCB_MOTION_NOTIFY)
            continue;
        const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(*event->first);
        if (RootPoint {motion.root_x, motion.root_y} == point)
            return event->second;
    }
    return std::nullopt;
}

std::optional<Clock::time_point> DesktopObserver::waitForPanelMapped(
    const std::string& title, Clock::time_point deadline)
{
    while (auto event = nextEvent(deadline)) {
        if ((event->first->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(*event->first);
        if (map.override_redirect && this->title(map.window) == title)
            return event->second;
    }
    return std::nullopt;
}

void DesktopObserver::discardEvents()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (auto* event = xcb_poll_for_event(m_connection))
        std::free(event);
}

std::optional<std::pair<std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>, Clock::time_point>>
DesktopObserver::nextEvent(Clock::time_point deadline)
{
    while (true) {
        if (auto* event = xcb_poll_for_event(m_connection))
            return std::make_pair(owned(event), Clock::now());
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0 || xcb_connection_has_error(m_connection))
            return std::nullopt;
        pollfd socket {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(left.count()) + 1);
    }
}

std::string DesktopObserver::title(xcb_window_t window)
{
    const auto reply = owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_netWmName, m_utf8String, 0, 256), nullptr));
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

}  // namespace lumaro
