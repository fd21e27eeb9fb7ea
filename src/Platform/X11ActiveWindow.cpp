/*
 * Answers questions about the active window and its application with blocking requests, each
 * waiting for its reply before the next is sent. A caller gets a window from window() and hands it
 * to owner() and identity(); the window may vanish between these calls, and a failed read then
 * gives no value or empty text. Property texts pass through text(), which decodes them.
 */
#include "Platform/X11ActiveWindow.h"

#include "Platform/EwmhWindowList.h"
#include "Platform/XcbReply.h"

#include <xcb/res.h>

#include <limits>

namespace lumaro {

namespace {

// Longest property read from another client, in 32-bit units.
constexpr uint32_t maximumPropertyLength = 256;

}  // namespace

X11ActiveWindow::X11ActiveWindow(std::unique_ptr<X11Connection> x11)
    : m_x11(std::move(x11))
{
}

std::optional<xcb_window_t> X11ActiveWindow::window() const
{
    xcb_ewmh_connection_t* ewmh = m_x11->ewmh();
    xcb_window_t window = XCB_WINDOW_NONE;
    // The reply may arrive and still name no window, which counts as none too.
    if (!xcb_ewmh_get_active_window_reply(
            ewmh, xcb_ewmh_get_active_window(ewmh, m_x11->screenNumber()), &window, nullptr)
        || window == XCB_WINDOW_NONE)
        return std::nullopt;
    return window;
}

std::optional<std::int32_t> X11ActiveWindow::owner(xcb_window_t window) const
{
    xcb_connection_t* connection = m_x11->connection();
    // The extension data belongs to xcb's cache, so it must not be freed or wrapped in xcbReply().
    const xcb_query_extension_reply_t* resources = xcb_get_extension_data(connection, &xcb_res_id);
    if (resources && resources->present) {
        // Asks for the process identifier only, and for the client that created this window
        // resource.
        const xcb_res_client_id_spec_t clientQuery {window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        const auto reply = xcbReply(xcb_res_query_client_ids_reply(
            connection, xcb_res_query_client_ids(connection, 1, &clientQuery), nullptr));
        if (reply) {
            // One window goes in, so its answer is at index 0. When it is empty, control falls
            // through to the property below.
            if (const auto found
                = EwmhWindowList::processIdentifiers(*reply, {window}, m_x11->clientBaseMask())[0])
                return found;
        }
    }
    uint32_t pid = 0;
    // The property is any 32-bit number the client chose. Zero and values above 2147483647 are
    // refused, since 4294967295 would turn into -1 in the cast.
    if (xcb_ewmh_get_wm_pid_reply(m_x11->ewmh(), xcb_ewmh_get_wm_pid(m_x11->ewmh(), window), &pid, nullptr)
        && pid > 0 && pid <= uint32_t(std::numeric_limits<std::int32_t>::max()))
        return std::int32_t(pid);
    return std::nullopt;
}

X11WindowIdentity X11ActiveWindow::identity(xcb_window_t window) const
{
    // WM_CLASS holds the instance and the class, each ended by a zero byte.
    const QStringList classes = text(window, XCB_ATOM_WM_CLASS).split(QChar(0));
    // Each atom() call waits for the server as each text() call does, so one identity takes up to
    // five round trips. A missing part of WM_CLASS becomes an empty string through value().
    return {classes.value(0), classes.value(1), text(window, m_x11->atom("_GTK_APPLICATION_ID")),
        text(window, m_x11->atom("_KDE_NET_WM_DESKTOP_FILE"))};
}

QString X11ActiveWindow::text(xcb_window_t window, xcb_atom_t property) const
{
    // atom() gives this value when interning failed; there is no property to ask for then.
    if (property == XCB_ATOM_NONE)
        return {};
    xcb_connection_t* connection = m_x11->connection();
    const auto reply = xcbReply(xcb_get_property_reply(connection,
        xcb_get_property(
            connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maximumPropertyLength),
        nullptr));
    // Format 0 means the window lacks the property; formats 16 and 32 hold numbers, not text.
    if (!reply || reply->format != 8)
        return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // STRING is Latin-1; UTF8_STRING and everything else is taken as UTF-8.
    return reply->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes, length)
                                          : QString::fromUtf8(bytes, length);
}

}  // namespace lumaro
