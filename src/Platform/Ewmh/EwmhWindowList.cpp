/*
 * Reads the window manager's stacking list and turns each window in it into a record of its state.
 * Requests are sent in batches before the first reply is read, so the cost is counted in round
 * trips and not in windows. stacking() gets the order and the desktop shown, windows() the details
 * for a given list, and frontToBack() feeds the first into the second. A detail that cannot be
 * read keeps the default of its record.
 */
#include "Platform/Ewmh/EwmhWindowList.h"

#include "Platform/Ewmh/WindowOwners.h"
#include "Platform/X11/XcbReply.h"

#include <algorithm>
#include <limits>

namespace lumaro {

namespace {

// The outstanding requests for one window. Each cookie is redeemed once in windows(), at the same
// index as its window.
struct WindowCookies {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t origin;
    xcb_get_property_cookie_t state;
    xcb_get_property_cookie_t desktop;
    xcb_get_property_cookie_t type;
    xcb_get_property_cookie_t opacity;
    xcb_get_property_cookie_t extents;
};

// The _NET_WM_DESKTOP value of a window shown on every desktop.
constexpr uint32_t allDesktops = 0xFFFFFFFF;

}  // namespace

EwmhWindowList::EwmhWindowList(const X11Connection& x11)
    : m_x11(x11)
    , m_opacityAtom(x11.atom("_NET_WM_WINDOW_OPACITY"))
{
}

std::optional<std::vector<X11ClientWindow>> EwmhWindowList::frontToBack() const
{
    auto list = stacking();
    if (!list)
        return std::nullopt;
    return windows(list->frontToBack, list->currentDesktop);
}

std::optional<X11ClientStacking> EwmhWindowList::stacking() const
{
    xcb_ewmh_connection_t* ewmh = m_x11.ewmh();
    // Both requests go out before either reply is awaited, which makes this one round trip.
    const auto stackingCookie = xcb_ewmh_get_client_list_stacking(ewmh, m_x11.screenNumber());
    const auto currentDesktopCookie = xcb_ewmh_get_current_desktop(ewmh, m_x11.screenNumber());

    X11ClientStacking result;
    uint32_t currentDesktop = 0;
    // Read before the client list, whose failure returns early, so this reply is not left
    // unclaimed. Without an answer the desktop stays empty, and windows() then leaves
    // onCurrentDesktop at true.
    if (xcb_ewmh_get_current_desktop_reply(ewmh, currentDesktopCookie, &currentDesktop, nullptr))
        result.currentDesktop = currentDesktop;
    xcb_ewmh_get_windows_reply_t stacking;
    if (!xcb_ewmh_get_client_list_stacking_reply(ewmh, stackingCookie, &stacking, nullptr))
        return std::nullopt;
    // The property lists bottom to top.
    result.frontToBack.assign(stacking.windows, stacking.windows + stacking.windows_len);
    // The windows belong to the reply, so this must follow the copy above.
    xcb_ewmh_get_windows_reply_wipe(&stacking);
    std::reverse(result.frontToBack.begin(), result.frontToBack.end());
    return result;
}

// Gives one record per window asked for, in the same order, even for a window destroyed in the
// meantime: its requests fail and its record keeps the defaults, not viewable and without a frame.
std::vector<X11ClientWindow> EwmhWindowList::windows(
    const std::vector<xcb_window_t>& windows, std::optional<uint32_t> currentDesktop) const
{
    xcb_connection_t* connection = m_x11.connection();
    xcb_ewmh_connection_t* ewmh = m_x11.ewmh();
    std::vector<WindowCookies> cookies;
    cookies.reserve(windows.size());
    // Sends the requests for all windows first; reading a reply inside this loop would cost a
    // round trip per window.
    for (const xcb_window_t window : windows) {
        cookies.push_back(
            {xcb_get_window_attributes(connection, window), xcb_get_geometry(connection, window),
                xcb_translate_coordinates(connection, window, m_x11.root(), 0, 0),
                xcb_ewmh_get_wm_state(ewmh, window), xcb_ewmh_get_wm_desktop(ewmh, window),
                xcb_ewmh_get_wm_window_type(ewmh, window),
                xcb_get_property(connection, 0, window, m_opacityAtom, XCB_ATOM_CARDINAL, 0, 1),
                xcb_ewmh_get_frame_extents(ewmh, window)});
    }
    const auto owners = windowOwners(m_x11, windows);

    std::vector<X11ClientWindow> result;
    result.reserve(windows.size());
    for (size_t index = 0; index < windows.size(); ++index) {
        const WindowCookies& cookie = cookies[index];
        X11ClientWindow info;
        info.window = windows[index];

        const auto attributes
            = xcbReply(xcb_get_window_attributes_reply(connection, cookie.attributes, nullptr));
        // Viewable is stricter than mapped: all the window's ancestors must be mapped too.
        info.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;

        xcb_ewmh_get_atoms_reply_t atoms;
        if (xcb_ewmh_get_wm_state_reply(ewmh, cookie.state, &atoms, nullptr)) {
            // Looks into the reply's own memory, so it may be used only before the wipe below.
            const auto has = [&](xcb_atom_t state) {
                return std::find(atoms.atoms, atoms.atoms + atoms.atoms_len, state)
                    != atoms.atoms + atoms.atoms_len;
            };
            info.hidden = has(ewmh->_NET_WM_STATE_HIDDEN);
            info.skipsTaskbar = has(ewmh->_NET_WM_STATE_SKIP_TASKBAR);
            xcb_ewmh_get_atoms_reply_wipe(&atoms);
        }

        uint32_t desktop = 0;
        // A window without a desktop property, or an unknown current desktop, leaves the default
        // of true, so the window is not taken for one on another desktop.
        if (xcb_ewmh_get_wm_desktop_reply(ewmh, cookie.desktop, &desktop, nullptr) && currentDesktop)
            info.onCurrentDesktop = desktop == *currentDesktop || desktop == allDesktops;

        if (xcb_ewmh_get_wm_window_type_reply(ewmh, cookie.type, &atoms, nullptr)) {
            info.kind = kind(*ewmh, std::span(atoms.atoms, atoms.atoms_len));
            xcb_ewmh_get_atoms_reply_wipe(&atoms);
        }

        const auto opacity = xcbReply(xcb_get_property_reply(connection, cookie.opacity, nullptr));
        // Type, format and length are checked before the value is read as one 32-bit number;
        // otherwise alpha stays empty, which differs from an opacity of 1.
        if (opacity && opacity->type == XCB_ATOM_CARDINAL && opacity->format == 32
            && xcb_get_property_value_length(opacity.get()) == 4) {
            const uint32_t value = *static_cast<const uint32_t*>(xcb_get_property_value(opacity.get()));
            // The full 32-bit range maps to 0...1: 0xFFFFFFFF gives 1, 0x80000000 about 0.5.
            info.alpha = double(value) / std::numeric_limits<uint32_t>::max();
        }

        info.processIdentifier = owners[index];

        xcb_ewmh_get_extents_reply_t extents {};
        const bool hasExtents = xcb_ewmh_get_frame_extents_reply(ewmh, cookie.extents, &extents, nullptr);
        const auto geometry = xcbReply(xcb_get_geometry_reply(connection, cookie.geometry, nullptr));
        const auto origin = xcbReply(xcb_translate_coordinates_reply(connection, cookie.origin, nullptr));
        // Position and size are both needed; without either there is no frame. Missing extents
        // only mean no decorations, and the client rectangle stands alone.
        if (geometry && origin) {
            if (!hasExtents)
                extents = {};
            // The origin is the client's corner in root coordinates, so the frame starts up and
            // left of it. A client of 800 by 600 at 105, 130 with extents of 5 left, 5 right, 30
            // top and 5 bottom gives 100, 100 and 810 by 635.
            info.outerFrame = RootRect {origin->dst_x - int32_t(extents.left),
                origin->dst_y - int32_t(extents.top), geometry->width + int32_t(extents.left + extents.right),
                geometry->height + int32_t(extents.top + extents.bottom)};
        }
        result.push_back(info);
    }
    return result;
}

X11WindowKind EwmhWindowList::kind(const xcb_ewmh_connection_t& ewmh, std::span<const xcb_atom_t> types)
{
    // Known types that are neither ordinary nor docks. They must be listed, as an unknown type is
    // passed over in favour of the next one while these end the search.
    const xcb_atom_t others[] = {ewmh._NET_WM_WINDOW_TYPE_DESKTOP, ewmh._NET_WM_WINDOW_TYPE_TOOLBAR,
        ewmh._NET_WM_WINDOW_TYPE_MENU, ewmh._NET_WM_WINDOW_TYPE_UTILITY, ewmh._NET_WM_WINDOW_TYPE_SPLASH,
        ewmh._NET_WM_WINDOW_TYPE_DROPDOWN_MENU, ewmh._NET_WM_WINDOW_TYPE_POPUP_MENU,
        ewmh._NET_WM_WINDOW_TYPE_TOOLTIP, ewmh._NET_WM_WINDOW_TYPE_NOTIFICATION,
        ewmh._NET_WM_WINDOW_TYPE_COMBO, ewmh._NET_WM_WINDOW_TYPE_DND};
    // The list is in order of preference.
    for (const xcb_atom_t type : types) {
        if (type == ewmh._NET_WM_WINDOW_TYPE_NORMAL || type == ewmh._NET_WM_WINDOW_TYPE_DIALOG)
            return X11WindowKind::ordinary;
        if (type == ewmh._NET_WM_WINDOW_TYPE_DOCK)
            return X11WindowKind::dock;
        if (std::find(std::begin(others), std::end(others), type) != std::end(others))
            return X11WindowKind::other;
    }
    // Reached with an empty list or one of unknown types only.
    return X11WindowKind::ordinary;
}

}  // namespace lumaro
