/*
 * Finds the windows of a process, reads their state and asks the window manager to change them,
 * waiting for the server's replies up to a deadline. The setters for place, size and state first
 * call watch(), so that the window's events reach this connection, and then send their request.
 * setTopLeft() and setSize() also wait for the ConfigureNotify that answers them and note it in
 * m_answered; waitForChange() uses up that note or waits for a fitting event. endUse() stops
 * watching and clears both records, and beginUse() empties the event queue before the next use.
 */
#include "Platform/Ewmh/EwmhWindowSystem.h"

#include "Platform/Ewmh/EwmhActivation.h"
#include "Platform/Ewmh/EwmhWindowList.h"
#include "Platform/Ewmh/WindowOwners.h"
#include "Platform/Randr/RandrMonitors.h"
#include "Platform/X11/WindowManagerMessage.h"
#include "Platform/X11/XcbReply.h"

#include <xcb/randr.h>

#include <poll.h>

#include <algorithm>
#include <cmath>

namespace lumaro {

namespace {

// ICCCM's IconicState, which minimize() asks for.
constexpr uint32_t iconicState = 3;
// WM_NORMAL_HINTS: flags, then min and max sizes at these positions.
constexpr uint32_t minSizeFlag = 1u << 4;
constexpr uint32_t maxSizeFlag = 1u << 5;
// Positions count 32-bit values. The four after the flags are the obsolete position and size, so
// the minimum starts at 5.
constexpr size_t hintsFlags = 0, hintsMinWidth = 5, hintsMinHeight = 6, hintsMaxWidth = 7, hintsMaxHeight = 8;

bool contains(const std::vector<uint32_t>& values, uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// EwmhWindowList::kind() treats dialogs and normal windows alike, so a second pass tells them
// apart. The first of the two types in the list decides: dialog then normal gives dialog. A list
// with neither gives normal.
WindowRole role(const xcb_ewmh_connection_t& ewmh, const std::vector<uint32_t>& types)
{
    if (EwmhWindowList::kind(ewmh, types) != X11WindowKind::ordinary)
        return WindowRole::other;
    for (const uint32_t type : types) {
        if (type == ewmh._NET_WM_WINDOW_TYPE_DIALOG)
            return WindowRole::dialog;
        if (type == ewmh._NET_WM_WINDOW_TYPE_NORMAL)
            return WindowRole::normal;
    }
    return WindowRole::normal;
}

}  // namespace

std::unique_ptr<EwmhWindowSystem> EwmhWindowSystem::open(
    std::chrono::milliseconds messageTimeout, const char* display)
{
    auto x11 = X11Connection::open(display);
    if (!x11)
        return nullptr;
    return std::unique_ptr<EwmhWindowSystem>(new EwmhWindowSystem(std::move(x11), messageTimeout));
}

EwmhWindowSystem::EwmhWindowSystem(
    std::unique_ptr<X11Connection> x11, std::chrono::milliseconds messageTimeout)
    : m_x11(std::move(x11))
    , m_messageTimeout(messageTimeout)
    , m_changeStateAtom(m_x11->atom("WM_CHANGE_STATE"))
    , m_windowStateAtom(m_x11->atom("WM_STATE"))
{
    xcb_connection_t* connection = m_x11->connection();
    const auto limit = deadline();
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (randr && randr->present) {
        // Asking for monitors needs RandR 1.5: 1.4 fails this test, 1.5 and 2.0 pass. Without it
        // coordinates() gives nothing, and so do frame() and setTopLeft(), which depend on it.
        const auto version = awaitReply<xcb_randr_query_version_reply_t>(
            connection, xcb_randr_query_version(connection, 1, 5).sequence, limit);
        m_hasMonitors = version && (version->major_version > 1 || version->minor_version >= 5);
    }
}

ProcessWindows EwmhWindowSystem::windowsOf(std::int32_t processIdentifier)
{
    xcb_connection_t* connection = m_x11->connection();
    xcb_ewmh_connection_t* ewmh = m_x11->ewmh();
    // One limit shared by all the waits below, so they do not add up to several timeouts.
    const auto limit = deadline();
    // Both asked at once: one wait for the server instead of two.
    const auto activeCookie = propertyRequest(m_x11->root(), ewmh->_NET_ACTIVE_WINDOW);
    const auto stackingCookie = propertyRequest(m_x11->root(), ewmh->_NET_CLIENT_LIST_STACKING);
    const auto active = values(activeCookie, limit);
    const auto stacking = values(stackingCookie, limit);
    // Only a missing answer ends here; a window manager without this property gives an empty list,
    // which leads to the same empty result.
    if (!stacking)
        return {};
    // The property lists bottom to top.
    const std::vector<xcb_window_t> windows(stacking->rbegin(), stacking->rend());

    // The types are asked for before the owners are known. That costs some requests for other
    // programs' windows but saves a second wait.
    std::vector<xcb_get_property_cookie_t> typeCookies;
    typeCookies.reserve(windows.size());
    for (const xcb_window_t window : windows)
        typeCookies.push_back(xcb_ewmh_get_wm_window_type(ewmh, window));
    const auto owners = windowOwners(*m_x11, windows, limit);

    ProcessWindows result;
    for (size_t index = 0; index < windows.size(); ++index) {
        // Taken before the owner is checked, so that the replies for other processes' windows are
        // collected too and do not pile up in the connection.
        const auto types
            = awaitReply<xcb_get_property_reply_t>(connection, typeCookies[index].sequence, limit);
        if (owners[index] != processIdentifier)
            continue;
        std::vector<uint32_t> typeAtoms;
        // No answer, or no type property, leaves the list empty, and role() calls such a window
        // normal.
        if (types && types->format == 32) {
            const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(types.get()));
            typeAtoms.assign(first, first + xcb_get_property_value_length(types.get()) / 4);
        }
        result.frontToBack.push_back({windows[index], role(*ewmh, typeAtoms)});
    }
    // The active window may belong to another process; focused is set only when it is among the
    // windows found here.
    if (active && !active->empty()) {
        const Window focused = active->front();
        if (std::any_of(result.frontToBack.begin(), result.frontToBack.end(),
                [focused](const ProcessWindow& window) { return window.window == focused; }))
            result.focused = focused;
    }
    return result;
}

std::optional<DesktopCoordinates> EwmhWindowSystem::desktopCoordinates()
{
    return coordinates(deadline());
}

std::optional<Rect> EwmhWindowSystem::frame(Window window)
{
    // This read sees the result of any earlier write, so the note of that write's answer is spent.
    // A later waitForChange() must then wait for a new change.
    m_answered.erase(window);
    xcb_connection_t* connection = m_x11->connection();
    const auto limit = deadline();
    // Both requests are sent before extents() waits, so their replies travel along with its own.
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const auto originCookie = xcb_translate_coordinates(connection, window, m_x11->root(), 0, 0);
    const auto border = extents(window, limit);
    const auto desktop = coordinates(limit);
    const auto geometry = awaitReply<xcb_get_geometry_reply_t>(connection, geometryCookie.sequence, limit);
    const auto origin
        = awaitReply<xcb_translate_coordinates_reply_t>(connection, originCookie.sequence, limit);
    // A frame put together from some of the parts would be wrong, so one missing answer gives
    // none.
    if (!border || !desktop || !geometry || !origin)
        return std::nullopt;
    // The geometry's own x and y are relative to the parent, which may be the window manager's
    // frame, so the place comes from the translated origin and only the size from the geometry.
    return desktop->toDesktop(RootRect {origin->dst_x - border->left, origin->dst_y - border->top,
        geometry->width + border->left + border->right, geometry->height + border->top + border->bottom});
}

std::optional<bool> EwmhWindowSystem::isMinimized(Window window)
{
    return hasState(window, m_x11->ewmh()->_NET_WM_STATE_HIDDEN);
}

std::optional<bool> EwmhWindowSystem::isFullScreen(Window window)
{
    return hasState(window, m_x11->ewmh()->_NET_WM_STATE_FULLSCREEN);
}

std::optional<MaximizedState> EwmhWindowSystem::maximizedState(Window window)
{
    const xcb_ewmh_connection_t* ewmh = m_x11->ewmh();
    const auto state = values(window, ewmh->_NET_WM_STATE, deadline());
    if (!state)
        return std::nullopt;
    return MaximizedState {contains(*state, ewmh->_NET_WM_STATE_MAXIMIZED_VERT),
        contains(*state, ewmh->_NET_WM_STATE_MAXIMIZED_HORZ)};
}

bool EwmhWindowSystem::isMovable(Window window)
{
    return isAllowed(window, m_x11->ewmh()->_NET_WM_ACTION_MOVE);
}

bool EwmhWindowSystem::isResizable(Window window)
{
    // No answer counts as not resizable. A window without hints gives an empty list and passes on
    // to the allowed actions.
    const auto hints = values(window, XCB_ATOM_WM_NORMAL_HINTS, deadline());
    if (!hints)
        return false;
    // Equal minimum and maximum sizes fix the size, but only when both flags say that the numbers
    // are valid: flags 0x30 with 400 by 300 for both is fixed. The length is checked first, so a
    // short property is never read past its end.
    const bool fixedSize = hints->size() > hintsMaxHeight && ((*hints)[hintsFlags] & minSizeFlag)
        && ((*hints)[hintsFlags] & maxSizeFlag) && (*hints)[hintsMinWidth] == (*hints)[hintsMaxWidth]
        && (*hints)[hintsMinHeight] == (*hints)[hintsMaxHeight];
    return !fixedSize && isAllowed(window, m_x11->ewmh()->_NET_WM_ACTION_RESIZE);
}

bool EwmhWindowSystem::isMinimizable(Window window)
{
    return isAllowed(window, m_x11->ewmh()->_NET_WM_ACTION_MINIMIZE);
}

bool EwmhWindowSystem::setTopLeft(Window window, Point topLeft)
{
    watch(window);
    xcb_connection_t* connection = m_x11->connection();
    const auto limit = deadline();
    const auto originCookie = xcb_translate_coordinates(connection, window, m_x11->root(), 0, 0);
    const auto border = extents(window, limit);
    const auto desktop = coordinates(limit);
    const auto origin
        = awaitReply<xcb_translate_coordinates_reply_t>(connection, originCookie.sequence, limit);
    // Only the corner matters, so the rectangle has no size.
    const auto corner = desktop ? desktop->toRoot(Rect {topLeft.x, topLeft.y, 0, 0}) : std::nullopt;
    if (!corner || !border || !origin)
        return false;
    // Sent ahead of the move on the same connection, so the window manager gets to it first. Every
    // input was checked above; a failed read leaves the window as it was.
    removeMaximized(window);
    // With north-west gravity the coordinates name the corner of the outer frame, not of the
    // client.
    xcb_ewmh_request_moveresize_window(m_x11->ewmh(), m_x11->screenNumber(), window, XCB_GRAVITY_NORTH_WEST,
        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
        xcb_ewmh_moveresize_window_opt_flags_t(XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y),
        uint32_t(corner->x), uint32_t(corner->y), 0, 0);
    if (!sent())
        return false;
    // A window manager leaves a move to where the window already is unanswered. Any other move is
    // answered with a synthetic ConfigureNotify in root coordinates (ICCCM 4.1.5); the server's own
    // events give the client's place inside its frame.
    const int32_t x = corner->x + border->left, y = corner->y + border->top;
    // These are the client's coordinates: a corner at 100, 100 inside a frame 5 wide at the left
    // and 30 high at the top gives 105, 130.
    if (origin->dst_x != x || origin->dst_y != y)
        awaitAnswer(window, [x, y](const xcb_configure_notify_event_t& event) {
            return (event.response_type & 0x80) && event.x == x && event.y == y;
        });
    // True says that the request was sent. The wait may have run out without an answer.
    return true;
}

bool EwmhWindowSystem::setSize(Window window, Size size)
{
    watch(window);
    xcb_connection_t* connection = m_x11->connection();
    const auto limit = deadline();
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const auto border = extents(window, limit);
    const auto geometry = awaitReply<xcb_get_geometry_reply_t>(connection, geometryCookie.sequence, limit);
    // Infinite or NaN lengths are refused because rounding them to an integer has no defined
    // result.
    if (!border || !geometry || !std::isfinite(size.width) || !std::isfinite(size.height))
        return false;
    // The request names the client size; the frame adds the decorations to it.
    const auto clientLength = [](double outer, int32_t decorations) {
        // An outer width of 810 with 10 of decorations gives 800. One of 5 would give -5 and is
        // raised to 1, as X windows cannot have a size of zero. The sign of the length is ignored.
        return uint32_t(std::clamp(std::lround(std::abs(outer)) - decorations, 1L, 32767L));
    };
    const uint32_t width = clientLength(size.width, border->left + border->right);
    const uint32_t height = clientLength(size.height, border->top + border->bottom);
    removeMaximized(window);
    if (width == geometry->width && height == geometry->height) {
        // A window manager may leave the EWMH message unanswered when it changes nothing (openbox
        // does), but answers a configure request with a synthetic ConfigureNotify (ICCCM 4.1.5), which
        // ends the wait for the change at once. With the size unchanged, the window's gravity moves
        // nothing.
        const uint32_t values[] = {width, height};
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    } else {
        xcb_ewmh_request_moveresize_window(m_x11->ewmh(), m_x11->screenNumber(), window,
            XCB_GRAVITY_NORTH_WEST, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
            xcb_ewmh_moveresize_window_opt_flags_t(
                XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT),
            0, 0, width, height);
    }
    if (!sent())
        return false;
    // The size it asked for ends the wait; a maximized window's return to its earlier size, which the
    // window manager may report first, does not.
    awaitAnswer(window, [width, height](const xcb_configure_notify_event_t& event) {
        // Unlike in setTopLeft(), the server's own event serves as well as a synthetic one, since
        // the size is the same in both.
        return event.width == width && event.height == height;
    });
    return true;
}

// Only adds states: a direction that is false is sent as None and is not cleared.
// removeMaximized() is what takes the states away.
bool EwmhWindowSystem::setMaximized(Window window, MaximizedState state)
{
    watch(window);
    const xcb_ewmh_connection_t* ewmh = m_x11->ewmh();
    const xcb_atom_t none = XCB_ATOM_NONE;
    const xcb_atom_t vertical = state.vertical ? ewmh->_NET_WM_STATE_MAXIMIZED_VERT : none;
    const xcb_atom_t horizontal = state.horizontal ? ewmh->_NET_WM_STATE_MAXIMIZED_HORZ : none;
    xcb_ewmh_request_change_wm_state(m_x11->ewmh(), m_x11->screenNumber(), window, XCB_EWMH_WM_STATE_ADD,
        vertical, horizontal, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    return sent();
}

bool EwmhWindowSystem::minimize(Window window)
{
    watch(window);
    // A server that does not give the atom leaves no way to name the message.
    if (m_changeStateAtom == XCB_ATOM_NONE)
        return false;
    sendWindowManagerMessage(
        m_x11->connection(), m_x11->root(), window, m_changeStateAtom, {iconicState, 0, 0, 0, 0});
    return sent();
}

// Asks for activation, on which window managers bring back a minimized window. XCB_CURRENT_TIME
// stands for no known time of a user action.
bool EwmhWindowSystem::restore(Window window)
{
    watch(window);
    EwmhActivation::request(
        m_x11->connection(), m_x11->root(), m_x11->ewmh()->_NET_ACTIVE_WINDOW, window, XCB_CURRENT_TIME);
    return sent();
}

// Does not watch the window, as a new stacking order is not among the changes reports()
// recognizes. Above with no sibling means the top of the stack.
bool EwmhWindowSystem::raise(Window window)
{
    xcb_ewmh_request_restack_window(
        m_x11->ewmh(), m_x11->screenNumber(), window, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE);
    return sent();
}

// False means that the connection failed. True does not prove a change, since it is also the
// result when the time runs out; the caller has to read the state to know.
bool EwmhWindowSystem::waitForChange(Window window, WindowChange change, std::chrono::microseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    // Selected before the wait and sent by the flush below; without it the server would report
    // nothing on this window.
    watch(window);
    xcb_connection_t* connection = m_x11->connection();
    if (xcb_flush(connection) <= 0 || xcb_connection_has_error(connection))
        return false;
    // A write that changed the frame has already seen its answer.
    if (change == WindowChange::frame && m_answered.erase(window) > 0)
        return true;
    // Events already read off the connection came with or before the last reply, whose read saw them.
    while (xcbReply(xcb_poll_for_queued_event(connection)))
        ;
    // The loop above took only what was already in memory, while this one reads the socket too. It
    // empties the queue before each wait, because an event already read no longer shows up as
    // input on the socket. Events that do not fit are dropped.
    for (;;) {
        while (const auto event = xcbReply(xcb_poll_for_event(connection))) {
            if (reports(*event, window, change))
                return true;
        }
        if (xcb_connection_has_error(connection))
            return false;
        if (!m_x11->waitForInput(until))
            return true;
    }
}

bool EwmhWindowSystem::endUse()
{
    // An empty mask ends the reports. It covers this connection only, so other programs'
    // selections on the window stay.
    const uint32_t nothing = 0;
    for (const Window window : m_watched)
        xcb_change_window_attributes(m_x11->connection(), window, XCB_CW_EVENT_MASK, &nothing);
    // Must go together with the masks above: watch() skips a window it finds here, and it would
    // then get no events in the next use.
    m_watched.clear();
    m_answered.clear();
    return sent();
}

void EwmhWindowSystem::beginUse(std::chrono::milliseconds messageTimeout)
{
    m_messageTimeout = messageTimeout;
    // Late events of the last use, and errors for windows that were gone when it stopped watching them.
    while (xcbReply(xcb_poll_for_event(m_x11->connection())))
        ;
}

// Only sends the request, so callers can have several under way before they wait. The length is in
// 32-bit units, so at most the first 1024 values come back.
xcb_get_property_cookie_t EwmhWindowSystem::propertyRequest(Window window, xcb_atom_t property)
{
    return xcb_get_property(m_x11->connection(), 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
}

std::optional<std::vector<uint32_t>> EwmhWindowSystem::values(
    Window window, xcb_atom_t property, Deadline deadline)
{
    return values(propertyRequest(window, property), deadline);
}

// Keeps two cases apart for the callers: nullopt means that no reply came, an empty list that the
// property is missing or not made of 32-bit values.
std::optional<std::vector<uint32_t>> EwmhWindowSystem::values(
    xcb_get_property_cookie_t request, Deadline deadline)
{
    const auto reply = awaitReply<xcb_get_property_reply_t>(m_x11->connection(), request.sequence, deadline);
    if (!reply)
        return std::nullopt;
    if (reply->type == XCB_ATOM_NONE || reply->format != 32)
        return std::vector<uint32_t> {};
    const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are three values.
    return std::vector<uint32_t>(first, first + xcb_get_property_value_length(reply.get()) / 4);
}

// A window without the property has none of the states and gives false; nullopt is kept for a
// missing answer.
std::optional<bool> EwmhWindowSystem::hasState(Window window, xcb_atom_t state)
{
    const auto states = values(window, m_x11->ewmh()->_NET_WM_STATE, deadline());
    if (!states)
        return std::nullopt;
    return contains(*states, state);
}

bool EwmhWindowSystem::isAllowed(Window window, xcb_atom_t action)
{
    const auto actions = values(window, m_x11->ewmh()->_NET_WM_ALLOWED_ACTIONS, deadline());
    // An empty list means that the window manager does not say what it allows, which counts as
    // allowed. No answer at all counts as not allowed.
    return actions && (actions->empty() || contains(*actions, action));
}

std::optional<DesktopCoordinates> EwmhWindowSystem::coordinates(Deadline deadline)
{
    if (!m_hasMonitors)
        return std::nullopt;
    xcb_connection_t* connection = m_x11->connection();
    // The 1 asks for active monitors only. They are read on each call and not kept, so a changed
    // monitor layout is taken into account.
    const auto monitors = awaitReply<xcb_randr_get_monitors_reply_t>(
        connection, xcb_randr_get_monitors(connection, m_x11->root(), 1).sequence, deadline);
    const auto main = monitors ? RandrMonitors::mainMonitorFrame(*monitors) : std::nullopt;
    if (!main)
        return std::nullopt;
    return DesktopCoordinates(*main);
}

std::optional<EwmhWindowSystem::Extents> EwmhWindowSystem::extents(Window window, Deadline deadline)
{
    const auto border = values(window, m_x11->ewmh()->_NET_FRAME_EXTENTS, deadline);
    if (!border)
        return std::nullopt;
    // A window without the property is treated as undecorated, with zero on each side, so that its
    // frame is the client rectangle.
    if (border->size() < 4)
        return Extents {};
    // The property's order is left, right, top, bottom.
    return Extents {
        int32_t((*border)[0]), int32_t((*border)[1]), int32_t((*border)[2]), int32_t((*border)[3])};
}

// Names both directions in one message and does not flush; the caller's sent() does that together
// with the request that follows.
void EwmhWindowSystem::removeMaximized(Window window)
{
    const xcb_ewmh_connection_t* ewmh = m_x11->ewmh();
    xcb_ewmh_request_change_wm_state(m_x11->ewmh(), m_x11->screenNumber(), window, XCB_EWMH_WM_STATE_REMOVE,
        ewmh->_NET_WM_STATE_MAXIMIZED_VERT, ewmh->_NET_WM_STATE_MAXIMIZED_HORZ,
        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
}

void EwmhWindowSystem::watch(Window window)
{
    // Inserting tells whether the window is new, so the mask is sent once per window and use,
    // however many setters run.
    if (!m_watched.insert(window).second)
        return;
    // Structure events bring the ConfigureNotify for frame changes, property events the state
    // changes; reports() relies on both.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_x11->connection(), window, XCB_CW_EVENT_MASK, &mask);
}

bool EwmhWindowSystem::reports(const xcb_generic_event_t& event, Window window, WindowChange change) const
{
    // The window manager's synthetic ConfigureNotify after a move counts like the server's own.
    const uint8_t type = event.response_type & 0x7f;
    if (change == WindowChange::frame && type == XCB_CONFIGURE_NOTIFY)
        return reinterpret_cast<const xcb_configure_notify_event_t&>(event).window == window;
    // Either property counts, as a window manager may record a change such as minimizing in
    // _NET_WM_STATE, in WM_STATE or in both.
    if (change == WindowChange::state && type == XCB_PROPERTY_NOTIFY) {
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        return property.window == window
            && (property.atom == m_x11->ewmh()->_NET_WM_STATE || property.atom == m_windowStateAtom);
    }
    // Errors arrive in the same queue with type 0 and end here as well.
    return false;
}

// Has no result of its own: an answer in time leaves a note in m_answered. After a timeout there
// is none, and waitForChange() goes on to wait for an event. Other events read meanwhile are
// dropped.
void EwmhWindowSystem::awaitAnswer(
    Window window, const std::function<bool(const xcb_configure_notify_event_t&)>& isAnswer)
{
    xcb_connection_t* connection = m_x11->connection();
    const auto limit = deadline();
    for (;;) {
        while (const auto event = xcbReply(xcb_poll_for_event(connection))) {
            if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
                continue;
            const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(*event);
            if (configure.window == window && isAnswer(configure)) {
                m_answered.insert(window);
                return;
            }
        }
        // Rounded up: 0.4 ms left becomes a wait of 1 ms. Rounded down it would be 0, and the loop
        // would end before its time.
        const auto remaining
            = std::chrono::ceil<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        if (xcb_connection_has_error(connection) || remaining.count() <= 0)
            return;
        // Reached only with the event queue empty. A wakeup may bring something else than the
        // answer, so the loop checks again.
        pollfd descriptor {xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&descriptor, 1, int(remaining.count()));
    }
}

// True means that the requests were written and the connection had no error, not that the window
// manager has acted on them.
bool EwmhWindowSystem::sent()
{
    return xcb_flush(m_x11->connection()) > 0 && !m_x11->hasError();
}

}  // namespace lumaro
