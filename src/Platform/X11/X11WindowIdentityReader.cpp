/*
 * Collects application hints from many windows by sending all property requests first and reading
 * the answers afterwards, so the wait does not grow with each window. The cookies carry the state
 * between the two passes and keep the order of the windows, which is also the order of the result.
 * The active window and the owner of a window are looked up separately, each with its own wait.
 */
#include "Platform/X11/X11WindowIdentityReader.h"

#include "Platform/Ewmh/WindowOwners.h"
#include "Platform/X11/XcbReply.h"

#include <QStringList>

namespace lumaro {

namespace {

// Longest property read from another client, in 32-bit units.
constexpr uint32_t maximumPropertyLength = 256;

// Only sends; the cookie must later go to textReply(), which waits for the answer. Any property
// type is accepted here because textReply() picks the decoding from the type that comes back.
xcb_get_property_cookie_t requestText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    return xcb_get_property(
        connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maximumPropertyLength);
}

QString textReply(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    xcb_generic_error_t* error = nullptr;
    const auto reply = xcbReply(xcb_get_property_reply(connection, cookie, &error));
    // Takes the error over just to free it; a window destroyed since the request ends as empty
    // text.
    const auto refusal = xcbReply(error);
    // A property the window does not have is answered with format 0, so this test covers it as
    // well as values that are not bytes.
    if (!reply || reply->format != 8)
        return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // STRING is Latin-1; UTF8_STRING and everything else is taken as UTF-8.
    return reply->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes, length)
                                          : QString::fromUtf8(bytes, length);
}

}  // namespace

X11WindowIdentityReader::X11WindowIdentityReader(const X11Connection& x11)
    : m_x11(x11)
    , m_gtkApplicationIdAtom(x11.atom("_GTK_APPLICATION_ID"))
    , m_kdeDesktopFileAtom(x11.atom("_KDE_NET_WM_DESKTOP_FILE"))
{
}

std::vector<WindowIdentity> X11WindowIdentityReader::identities(
    const std::vector<xcb_window_t>& windows) const
{
    xcb_connection_t* connection = m_x11.connection();
    struct Cookies {
        xcb_get_property_cookie_t windowClass;
        // Empty when the atom is missing and no request was sent, so the second pass knows which
        // answers to wait for.
        std::optional<xcb_get_property_cookie_t> gtkApplicationId;
        std::optional<xcb_get_property_cookie_t> kdeDesktopFile;
    };
    std::vector<Cookies> cookies;
    cookies.reserve(windows.size());
    // No reply may be read in this loop: waiting here would cost one round trip per window.
    for (const xcb_window_t window : windows) {
        Cookies cookie {requestText(connection, window, XCB_ATOM_WM_CLASS), std::nullopt, std::nullopt};
        if (m_gtkApplicationIdAtom != XCB_ATOM_NONE)
            cookie.gtkApplicationId = requestText(connection, window, m_gtkApplicationIdAtom);
        if (m_kdeDesktopFileAtom != XCB_ATOM_NONE)
            cookie.kdeDesktopFile = requestText(connection, window, m_kdeDesktopFileAtom);
        cookies.push_back(cookie);
    }

    std::vector<WindowIdentity> result;
    result.reserve(windows.size());
    for (const Cookies& cookie : cookies) {
        // WM_CLASS holds the instance and the class, each ended by a zero byte.
        const QStringList classes = textReply(connection, cookie.windowClass).split(QChar(0));
        // The bytes "xterm\0XTerm\0" split into "xterm", "XTerm" and an empty rest. value() gives
        // an empty string for a part that is not there, so a failed read needs no case of its own.
        WindowIdentity identity {classes.value(0), classes.value(1), {}, {}};
        if (cookie.gtkApplicationId)
            identity.gtkApplicationId = textReply(connection, *cookie.gtkApplicationId);
        if (cookie.kdeDesktopFile)
            identity.kdeDesktopFile = textReply(connection, *cookie.kdeDesktopFile);
        result.push_back(identity);
    }
    return result;
}

std::optional<xcb_window_t> X11WindowIdentityReader::activeWindow() const
{
    xcb_ewmh_connection_t* ewmh = m_x11.ewmh();
    xcb_window_t window = XCB_WINDOW_NONE;
    // A successful reply can still name no window, so both conditions are needed.
    if (!xcb_ewmh_get_active_window_reply(
            ewmh, xcb_ewmh_get_active_window(ewmh, m_x11.screenNumber()), &window, nullptr)
        || window == XCB_WINDOW_NONE)
        return std::nullopt;
    return window;
}

std::optional<std::int32_t> X11WindowIdentityReader::owner(xcb_window_t window) const
{
    // One window is asked about, so its answer is the first entry; front() needs the list to hold
    // it.
    return windowOwners(m_x11, {window}).front();
}

}  // namespace lumaro
