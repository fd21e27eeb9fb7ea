#include "Platform/Ewmh/EwmhActivation.h"

#include "Platform/X11/WindowManagerMessage.h"
#include "Platform/X11/XcbReply.h"

#include <algorithm>

namespace lumaro {

bool EwmhActivation::requestActivation(xcb_window_t window, xcb_timestamp_t timestamp) const
{
    request(m_x11.connection(), m_x11.root(), m_x11.ewmh()->_NET_ACTIVE_WINDOW, window, timestamp,
        activeWindow().value_or(XCB_WINDOW_NONE));
    return xcb_flush(m_x11.connection()) > 0 && !m_x11.hasError();
}

void EwmhActivation::request(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t activeWindowAtom,
    xcb_window_t window, xcb_timestamp_t timestamp, xcb_window_t active)
{
    constexpr uint32_t sourceIndicationPager = 2;
    sendWindowManagerMessage(
        connection, root, window, activeWindowAtom, {sourceIndicationPager, timestamp, active, 0, 0});
}

std::optional<xcb_window_t> EwmhActivation::activeWindow() const
{
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_ewmh_connection_t* ewmh = m_x11.ewmh();
    if (!xcb_ewmh_get_active_window_reply(
            ewmh, xcb_ewmh_get_active_window(ewmh, m_x11.screenNumber()), &window, nullptr)
        || window == XCB_WINDOW_NONE)
        return std::nullopt;
    return window;
}

bool EwmhActivation::waitForActiveWindow(
    std::span<const xcb_window_t> windows, std::chrono::milliseconds bound) const
{
    const auto until = std::chrono::steady_clock::now() + bound;
    xcb_connection_t* connection = m_x11.connection();
    // The window manager names the active window in a property of the root: the root's property changes
    // are watched while waiting, so each read follows a change. Selected before the first read, so no change
    // falls between a read and the wait.
    const uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, m_x11.root(), XCB_CW_EVENT_MASK, &propertyChanges);
    bool isActive = false;
    for (;;) {
        // A change queued before this read only costs one more read.
        const auto active = activeWindow();
        isActive = active && std::find(windows.begin(), windows.end(), *active) != windows.end();
        if (isActive || !waitForActiveWindowChange(until))
            break;
    }
    const uint32_t nothing = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection, m_x11.root(), XCB_CW_EVENT_MASK, &nothing);
    xcb_flush(connection);
    return isActive;
}

bool EwmhActivation::waitForActiveWindowChange(std::chrono::steady_clock::time_point until) const
{
    const xcb_atom_t activeWindowAtom = m_x11.ewmh()->_NET_ACTIVE_WINDOW;
    do {
        while (const auto event = xcbReply(xcb_poll_for_event(m_x11.connection()))) {
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify.window == m_x11.root()
                && notify.atom == activeWindowAtom)
                return true;
        }
    } while (m_x11.waitForInput(until));
    return false;
}

}  // namespace lumaro
