/*
 * Times what happens on an X desktop in two ways: by reading events off one connection through
 * nextEvent, and by asking the server again and again until a deadline. An event wait drops the
 * events that do not match, so what one wait passes over is gone for the next, and waits have to
 * run one after another. Event times are taken before any follow-up query, so those round trips do
 * not add to them. watchWindow has to succeed before waitForOuterFrame or insideFrame, which work
 * from m_watched.
 */
#include "DesktopObserver.h"

#include "DefaultScreen.h"
#include "Platform/X11/X11Atoms.h"

#include <poll.h>

#include <cstring>

namespace lumaro {

namespace {

// The source indication of a request from a pager.
constexpr std::uint32_t pagerSource = 2;

bool contains(RootRect area, RootPoint point)
{
    // The right and bottom edges are left out: an area at x 0 with width 100 holds 0 to 99, so two
    // adjacent areas share no point.
    return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y
        && point.y < area.y + area.height;
}

}  // namespace

std::unique_ptr<DesktopObserver> DesktopObserver::open(PointerObservation observation)
{
    const auto display = connectToDefaultScreen();
    if (!display)
        return nullptr;
    const auto [connection, screen] = *display;
    // The constructor is private, which rules out make_unique. The observer takes over the
    // connection and closes it in its destructor.
    return std::unique_ptr<DesktopObserver>(new DesktopObserver(connection, screen->root, observation));
}

DesktopObserver::DesktopObserver(
    xcb_connection_t* connection, xcb_window_t root, PointerObservation observation)
    : m_connection(connection)
    , m_root(root)
    , m_observation(observation)
{
    // Needed only during construction: atoms are numbers the server assigns, so the copies in the
    // members outlive this object.
    X11Atoms atoms(connection);
    atoms.prefetch(
        {"_NET_WM_NAME", "UTF8_STRING", "_NET_ACTIVE_WINDOW", "_NET_FRAME_EXTENTS", "_NET_CLOSE_WINDOW"});
    m_netWmName = atoms.atom("_NET_WM_NAME");
    m_utf8String = atoms.atom("UTF8_STRING");
    m_netActiveWindow = atoms.atom("_NET_ACTIVE_WINDOW");
    m_netFrameExtents = atoms.atom("_NET_FRAME_EXTENTS");
    m_netCloseWindow = atoms.atom("_NET_CLOSE_WINDOW");

    // Motion reaches the root when no window lies under the pointer, as at the monitors' centres.
    const std::uint32_t events = XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The waits on the root depend on this mask: motion feeds waitForPointerAt, and the notices
    // about the root's children feed the two waits for mapped windows.
    xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &events);
    awaitServer(connection);
}

DesktopObserver::~DesktopObserver()
{
    xcb_disconnect(m_connection);
}

RootPoint DesktopObserver::pointer()
{
    const auto reply
        = xcbReply(xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
    // A failed query gives a point outside the root window, so it matches no point on the screen.
    return reply ? RootPoint {reply->root_x, reply->root_y} : RootPoint {-1, -1};
}

void DesktopObserver::warpPointer(RootPoint point)
{
    xcb_warp_pointer(m_connection, XCB_NONE, m_root, 0, 0, 0, 0, static_cast<std::int16_t>(point.x),
        static_cast<std::int16_t>(point.y));
    // Each pass is one round trip, and there is no deadline. The server keeps the pointer on the
    // screen, so a point outside it would never be reached.
    while (pointer() != point) { }
    // The warp causes motion events of its own, which a later waitForPointerAt could take for the
    // arrival it is timing.
    discardEvents();
}

std::optional<Clock::time_point> DesktopObserver::waitForPointerAt(
    RootPoint point, Clock::time_point deadline)
{
    if (m_observation == PointerObservation::queries) {
        while (Clock::now() < deadline) {
            const RootPoint seen = pointer();
            // Stamped after the reply, so the round trip that saw the pointer counts towards the
            // time.
            const Clock::time_point at = Clock::now();
            if (seen == point)
                return at;
        }
        return std::nullopt;
    }
    while (auto event = nextEvent(deadline)) {
        // The top bit of response_type marks events sent by another client. Masking it off leaves
        // the plain event type.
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
        // Only windows that bypass the window manager count here; waitForWindowMapped takes the
        // others. The title is asked for after the event was stamped.
        if (map.override_redirect && this->title(map.window) == title)
            return event->second;
    }
    return std::nullopt;
}

std::optional<DesktopObserver::MappedWindow> DesktopObserver::waitForWindowMapped(
    const std::string& title, Clock::time_point deadline)
{
    // openbox puts the window inside its frame window; the root sees the frame mapped.
    constexpr int frameDepth = 2;
    while (auto event = nextEvent(deadline)) {
        if ((event->first->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(*event->first);
        if (map.override_redirect)
            continue;
        // Searches the mapped window, its children and its grandchildren, so the window is found
        // with or without a frame around it. The handle returned is the titled window, not the
        // frame.
        if (const auto window = findTitled(map.window, title, frameDepth))
            return MappedWindow {event->second, *window};
    }
    return std::nullopt;
}

bool DesktopObserver::closeWindow(xcb_window_t window, Clock::time_point deadline)
{
    // Selected before the request goes out, so that a window closing at once cannot slip past
    // unseen.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &events);
    // No timestamp; the request comes from a pager.
    askWindowManager(window, m_netCloseWindow, {0, pagerSource});
    while (auto event = nextEvent(deadline)) {
        const auto type = event->first->response_type & 0x7f;
        // Either event counts, since a program may hide its window or destroy it. The window is
        // compared because the root's mask also brings events about other windows.
        if (type == XCB_UNMAP_NOTIFY
            && reinterpret_cast<const xcb_unmap_notify_event_t&>(*event->first).window == window)
            return true;
        if (type == XCB_DESTROY_NOTIFY
            && reinterpret_cast<const xcb_destroy_notify_event_t&>(*event->first).window == window)
            return true;
    }
    return false;
}

void DesktopObserver::discardEvents()
{
    awaitServer(m_connection);
    while (xcbReply(xcb_poll_for_event(m_connection))) { }
}

xcb_window_t DesktopObserver::activeWindow()
{
    const auto reply = xcbReply(xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, m_root, m_netActiveWindow, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A property that is missing or of another type comes back with no value, so the length check
    // covers both and guards the read below.
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t))
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

bool DesktopObserver::watchWindow(xcb_window_t window)
{
    // Filled in locally and stored only at the end, so a failed call leaves the earlier watch in
    // place.
    Watched watched;
    watched.window = window;
    const auto frameWindow = topLevelAncestor(window);
    if (!frameWindow)
        return false;
    watched.frame = *frameWindow;
    const auto extents = xcbReply(xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, window, m_netFrameExtents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // A window that is its own top-level ancestor has no frame. The extents must be four 32-bit
    // values, 16 bytes, to fill the array exactly.
    if (watched.frame == window || !extents || xcb_get_property_value_length(extents.get()) != 16)
        return false;
    std::memcpy(watched.extents, xcb_get_property_value(extents.get()), sizeof watched.extents);
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // The two windows can change in separate steps, so each needs its own events: the frame for
    // the outer rectangle, the window for the size inside it.
    xcb_change_window_attributes(m_connection, watched.frame, XCB_CW_EVENT_MASK, &events);
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &events);
    // Selected before reading, so no change falls between the reading and the events.
    const auto frame = rootGeometry(watched.frame);
    const auto inside = rootGeometry(window);
    if (!frame || !inside)
        return false;
    watched.frameSeen = *frame;
    watched.windowSeen = *inside;
    m_watched = watched;
    return true;
}

std::optional<Clock::time_point> DesktopObserver::waitForOuterFrame(
    RootRect frame, Clock::time_point deadline)
{
    const RootRect inside = insideFrame(frame);
    // Only the window's size is compared. A real ConfigureNotify gives its position relative to
    // the frame, while one sent by the window manager gives it relative to the root.
    const auto shows = [&] {
        return m_watched.frameSeen == frame && m_watched.windowSeen.width == inside.width
            && m_watched.windowSeen.height == inside.height;
    };
    // The rectangles are tested only after an event, so a frame that was already in place before
    // the call is not reported until one of the two windows sends another.
    while (auto event = nextEvent(deadline)) {
        if ((event->first->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            continue;
        const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(*event->first);
        // X leaves the border out of the width and height. Adding it on both sides matches
        // rootGeometry: 800 wide with a border of 1 becomes 802.
        const RootRect seen {configure.x, configure.y, configure.width + 2 * configure.border_width,
            configure.height + 2 * configure.border_width};
        if (configure.window == m_watched.frame)
            m_watched.frameSeen = seen;
        else if (configure.window == m_watched.window)
            m_watched.windowSeen = seen;
        else
            continue;
        // The events filter cheaply, and the queries run only once they agree. The queries also
        // check the window's position, which the events could not settle. The time returned is the
        // event's, not that of the confirmation.
        if (shows() && rootGeometry(m_watched.frame) == frame && rootGeometry(m_watched.window) == inside)
            return event->second;
    }
    return std::nullopt;
}

DesktopObserver::Activation DesktopObserver::waitForActivation(
    xcb_window_t window, bool untilPointerInside, Clock::time_point deadline)
{
    Activation activation;
    // Read once, before the loop, so the pointer is judged against where the window lay at the
    // start. A window that cannot be queried gives an empty result.
    const std::optional<RootRect> area = rootGeometry(window);
    if (!area)
        return activation;
    while (Clock::now() < deadline) {
        // The active window is asked for before the pointer, so a position that counts was read
        // after the window was seen active. Both times can be equal when one pass finds both.
        const bool active = activeWindow() == window;
        const RootPoint seen = pointer();
        const Clock::time_point at = Clock::now();
        if (!active)
            continue;
        if (!activation.active)
            activation.active = at;
        if (!untilPointerInside)
            break;
        if (contains(*area, seen)) {
            activation.pointerInside = at;
            break;
        }
    }
    return activation;
}

bool DesktopObserver::activate(xcb_window_t window, Clock::time_point deadline)
{
    // From a pager, which the window manager obeys without a timestamp.
    askWindowManager(window, m_netActiveWindow, {pagerSource, 0});
    // Sending the request does not mean it was obeyed, so the property on the root is read until
    // it names the window.
    while (Clock::now() < deadline) {
        if (activeWindow() == window)
            return true;
    }
    return false;
}

bool DesktopObserver::waitForKeyFree(std::uint16_t modifiers, xcb_keycode_t key, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        // The server refuses a grab that another client holds, and the checked request hands that
        // error back here. No error means the key was free and this connection now holds it.
        const auto refused = xcbReply(xcb_request_check(m_connection,
            xcb_grab_key_checked(
                m_connection, 0, m_root, modifiers, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
        if (!refused) {
            // The grab is released before returning, since holding it would block the very client
            // the caller is making room for.
            xcb_ungrab_key(m_connection, key, m_root, modifiers);
            awaitServer(m_connection);
            return true;
        }
    }
    return false;
}

void DesktopObserver::askWindowManager(
    xcb_window_t window, xcb_atom_t request, std::array<std::uint32_t, 2> arguments)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    message.data.data32[0] = arguments[0];
    message.data.data32[1] = arguments[1];
    // Sent to the root with both substructure masks, which is how a window manager receives such
    // requests. This connection selects one of them too and gets a copy, which the event waits
    // skip by its type.
    xcb_send_event(m_connection, 0, m_root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
    // xcb buffers requests, and nextEvent only reads. Without the flush, closeWindow could wait
    // for an answer to a message that was never sent.
    xcb_flush(m_connection);
}

std::optional<Clock::time_point> DesktopObserver::waitForPointerIn(RootRect area, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        const RootPoint seen = pointer();
        const Clock::time_point at = Clock::now();
        if (contains(area, seen))
            return at;
    }
    return std::nullopt;
}

std::optional<RootRect> DesktopObserver::rootGeometry(xcb_window_t window)
{
    const auto geometry
        = xcbReply(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // xcb_get_geometry gives a position relative to the parent, so the root position comes from
    // translating the window's own origin, which lies inside its border.
    const auto origin = xcbReply(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    // Steps back over the border: an origin at 101,51 with size 800x600 and border 1 gives 100,50
    // and 802x602.
    return RootRect {origin->dst_x - geometry->border_width, origin->dst_y - geometry->border_width,
        geometry->width + 2 * geometry->border_width, geometry->height + 2 * geometry->border_width};
}

std::optional<xcb_window_t> DesktopObserver::topLevelAncestor(xcb_window_t window)
{
    xcb_window_t ancestor = window;
    // Climbs until the parent is the root: for a window in a frame on the root, it passes the
    // window, then the frame, and returns the frame. A window destroyed meanwhile ends the climb
    // with none.
    for (xcb_window_t current = window; current != m_root;) {
        const auto tree
            = xcbReply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, current), nullptr));
        if (!tree)
            return std::nullopt;
        ancestor = current;
        current = tree->parent;
    }
    return ancestor;
}

std::optional<RootRect> DesktopObserver::outerFrame(xcb_window_t window)
{
    const auto frame = topLevelAncestor(window);
    // A window directly under the root has no frame, so it gives none rather than its own
    // rectangle.
    return frame && *frame != window ? rootGeometry(*frame) : std::nullopt;
}

RootRect DesktopObserver::insideFrame(RootRect frame) const
{
    const std::uint32_t* extents = m_watched.extents;
    // With extents 1, 1, 20, 5, a frame at 100,50 of 800x600 gives 101,70 and 798x575.
    return {frame.x + int(extents[0]), frame.y + int(extents[2]), frame.width - int(extents[0] + extents[1]),
        frame.height - int(extents[2] + extents[3])};
}

std::optional<std::pair<XcbReply<xcb_generic_event_t>, Clock::time_point>> DesktopObserver::nextEvent(
    Clock::time_point deadline)
{
    while (true) {
        // The queue is looked at before the deadline, so an event that has already arrived is
        // returned even when time is up.
        if (auto event = xcbReply(xcb_poll_for_event(m_connection)))
            return std::make_pair(std::move(event), Clock::now());
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0 || xcb_connection_has_error(m_connection))
            return std::nullopt;
        pollfd socket {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        // The remaining time was cut to whole milliseconds. Adding one keeps a last fraction from
        // turning into a busy loop of zero waits, at the cost of returning up to about a
        // millisecond late.
        poll(&socket, 1, static_cast<int>(left.count()) + 1);
    }
}

std::string DesktopObserver::title(xcb_window_t window)
{
    // The length counts 4-byte units, so up to 1024 bytes of the title are read. A longer title is
    // cut there and would not match in full.
    const auto reply = xcbReply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_netWmName, m_utf8String, 0, 256), nullptr));
    if (!reply)
        return {};
    // The value has no terminating null, so its length is passed along. A window without the
    // property gives an empty string.
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

std::optional<xcb_window_t> DesktopObserver::findTitled(
    xcb_window_t window, const std::string& title, int depth)
{
    // The window is tested before its children, so the outermost match on a branch wins. Each
    // level down lowers depth by one, and at 0 the children are not asked for.
    if (this->title(window) == title)
        return window;
    if (depth == 0)
        return std::nullopt;
    const auto tree
        = xcbReply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    // The window can vanish between its event and this query; it then counts as not found.
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
        if (const auto found = findTitled(children[index], title, depth - 1))
            return found;
    }
    return std::nullopt;
}

}  // namespace lumaro
