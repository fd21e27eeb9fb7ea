/*
 * Builds the list of active monitors from RandR replies, EDID data and the space dock windows
 * reserve. read sends the name, output and EDID requests of every monitor before it awaits their
 * replies, then names and identifies each monitor, and last works out the visible areas from dock
 * struts or, without docks, from the window manager's work area. mainMonitorFrame answers just the
 * frame question with a single request. Both yield nothing unless the constructor found a suitable
 * RandR version.
 */
#include "Platform/Randr/RandrMonitors.h"

#include "Platform/Ewmh/EwmhWindowList.h"
#include "Platform/Randr/DisplayIdentifier.h"
#include "Platform/Randr/Edid.h"
#include "Platform/X11/XcbReply.h"

#include <xcb/randr.h>

namespace lumaro {

namespace {

// EDID base block plus extensions fit in 1024 bytes; the base block is all that is read.
constexpr uint32_t edidLongs = 256;

// Awaits the reply to a request sent earlier; a failed reply gives an empty name.
QString atomName(xcb_connection_t* connection, xcb_get_atom_name_cookie_t cookie)
{
    const auto reply = xcbReply(xcb_get_atom_name_reply(connection, cookie, nullptr));
    if (!reply)
        return {};
    return QString::fromUtf8(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

}  // namespace

RandrMonitors::RandrMonitors(const X11Connection& x11)
    : m_x11(x11)
    , m_edidAtom(x11.atom("EDID"))
{
    xcb_connection_t* connection = x11.connection();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return;
    const auto version = xcbReply(
        xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr));
    // The monitor requests came with RandR 1.5, so 1.4 fails this test while 1.5 and 2.0 pass. The
    // flag also stays false when the version reply fails.
    m_hasMonitors = version && (version->major_version > 1 || version->minor_version >= 5);
}

std::optional<RootRect> RandrMonitors::mainMonitorFrame() const
{
    if (!m_hasMonitors)
        return std::nullopt;
    xcb_connection_t* connection = m_x11.connection();
    const auto reply = xcbReply(xcb_randr_get_monitors_reply(
        connection, xcb_randr_get_monitors(connection, m_x11.root(), 1), nullptr));
    if (!reply)
        return std::nullopt;
    return mainMonitorFrame(*reply);
}

std::optional<RootRect> RandrMonitors::mainMonitorFrame(const xcb_randr_get_monitors_reply_t& monitors)
{
    std::optional<RootRect> first;
    // A primary monitor ends the walk at once. The first frame is only kept as the answer for a
    // list without a primary one, and an empty list gives none.
    for (auto it = xcb_randr_get_monitors_monitors_iterator(&monitors); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const RootRect frame {it.data->x, it.data->y, it.data->width, it.data->height};
        if (it.data->primary)
            return frame;
        if (!first)
            first = frame;
    }
    return first;
}

std::vector<X11Monitor> RandrMonitors::read() const
{
    if (!m_hasMonitors)
        return {};
    xcb_connection_t* connection = m_x11.connection();
    // Both requests go out before either reply is awaited, so they share one round trip. The final
    // 1 asks for active monitors only.
    const auto monitorsCookie = xcb_randr_get_monitors(connection, m_x11.root(), 1);
    const auto rootCookie = xcb_get_geometry(connection, m_x11.root());
    const auto monitors = xcbReply(xcb_randr_get_monitors_reply(connection, monitorsCookie, nullptr));
    const auto rootGeometry = xcbReply(xcb_get_geometry_reply(connection, rootCookie, nullptr));
    if (!monitors || !rootGeometry)
        return {};
    const RootRect root {0, 0, rootGeometry->width, rootGeometry->height};

    // A monitor as far as it is known, with the cookies of its outstanding requests. The optional
    // cookies stay unset when the monitor has no outputs.
    struct Pending {
        X11Monitor monitor;
        xcb_get_atom_name_cookie_t name;
        std::optional<xcb_randr_get_output_info_cookie_t> output;
        std::optional<xcb_randr_get_output_property_cookie_t> edid;
    };
    std::vector<Pending> pending;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        Pending entry;
        entry.monitor.frame = {it.data->x, it.data->y, it.data->width, it.data->height};
        entry.monitor.isPrimary = it.data->primary != 0;
        entry.name = xcb_get_atom_name(connection, it.data->name);
        if (xcb_randr_monitor_info_outputs_length(it.data) > 0) {
            // Only the first output stands for the monitor; when several are joined into one
            // monitor, the others are not asked.
            const xcb_randr_output_t output = xcb_randr_monitor_info_outputs(it.data)[0];
            entry.output = xcb_randr_get_output_info(connection, output, XCB_CURRENT_TIME);
            // The two closing zeros keep the property on the server and ask for its current value,
            // not a pending one.
            entry.edid = xcb_randr_get_output_property(
                connection, output, m_edidAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, edidLongs, 0, 0);
        }
        pending.push_back(entry);
    }

    std::vector<X11Monitor> result;
    std::vector<uint32_t> identifiers;
    for (Pending& entry : pending) {
        X11Monitor& monitor = entry.monitor;
        // A monitor without outputs (made by hand) is known by its own name.
        monitor.outputName = atomName(connection, entry.name);
        if (entry.output) {
            // If this reply fails, the monitor keeps the atom name set above.
            const auto info = xcbReply(xcb_randr_get_output_info_reply(connection, *entry.output, nullptr));
            if (info) {
                monitor.outputName = QString::fromUtf8(
                    reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
                    xcb_randr_get_output_info_name_length(info.get()));
            }
        }
        std::optional<Edid> edid;
        if (entry.edid) {
            const auto property
                = xcbReply(xcb_randr_get_output_property_reply(connection, *entry.edid, nullptr));
            // EDID data is a string of bytes, so only 8-bit items are parsed. A property the
            // output does not have comes back with format 0 and leaves edid unset.
            if (property && property->format == 8) {
                edid = parseEdid(std::span(xcb_randr_get_output_property_data(property.get()),
                    size_t(xcb_randr_get_output_property_data_length(property.get()))));
            }
        }
        monitor.systemName = edid && !edid->monitorName.isEmpty() ? edid->monitorName : monitor.outputName;
        identifiers.push_back(displayIdentifier(monitor.outputName, edid));
        result.push_back(monitor);
    }
    // A repeat shows only across the whole set, so the identifiers are collected in their own list
    // first. Both lists have the same order, and the loop below pairs them by index.
    makeDistinct(identifiers);

    // Without docks in the client list the window manager's single work area is all there is to go by.
    const auto dockList = docks(root);
    const auto fallbackArea = dockList.empty() ? workArea() : std::nullopt;
    for (size_t index = 0; index < result.size(); ++index) {
        X11Monitor& monitor = result[index];
        monitor.displayID = identifiers[index];
        if (fallbackArea) {
            // A work area at 0,32 of 3840x1048 and a monitor at 1920,0 of 1920x1080 give 1920,32
            // of 1920x1048. A monitor wholly outside the work area keeps its full frame.
            monitor.visibleArea = fallbackArea->intersected(monitor.frame).value_or(monitor.frame);
            continue;
        }
        std::vector<Strut> struts;
        // A strut counts from an edge of the whole root window and names no monitor, so a dock is
        // charged only to monitors its own frame overlaps.
        for (const Dock& dock : dockList) {
            if (dock.frame.intersected(monitor.frame))
                struts.push_back(dock.strut);
        }
        monitor.visibleArea = visibleArea(monitor.frame, root, struts);
    }
    return result;
}

// Pairs each dock that is on screen and has a known frame with the space it reserves. An
// unreadable window list gives an empty result, which sends read to the work area instead.
std::vector<RandrMonitors::Dock> RandrMonitors::docks(const RootRect& root) const
{
    const auto windows = EwmhWindowList(m_x11).frontToBack();
    if (!windows)
        return {};
    struct PendingDock {
        RootRect frame;
        xcb_get_property_cookie_t partial;
        xcb_get_property_cookie_t full;
    };
    std::vector<PendingDock> pending;
    for (const X11ClientWindow& window : *windows) {
        if (window.kind == X11WindowKind::dock && window.isOnScreen() && window.outerFrame) {
            pending.push_back({*window.outerFrame, xcb_ewmh_get_wm_strut_partial(m_x11.ewmh(), window.window),
                xcb_ewmh_get_wm_strut(m_x11.ewmh(), window.window)});
        }
    }
    std::vector<Dock> result;
    for (const PendingDock& dock : pending) {
        xcb_ewmh_wm_strut_partial_t partial;
        xcb_ewmh_get_extents_reply_t full;
        // Both replies are collected even when the first is enough, since an uncollected reply
        // would stay queued on the connection.
        const bool hasPartial
            = xcb_ewmh_get_wm_strut_partial_reply(m_x11.ewmh(), dock.partial, &partial, nullptr);
        const bool hasFull = xcb_ewmh_get_wm_strut_reply(m_x11.ewmh(), dock.full, &full, nullptr);
        // The partial strut wins when a dock has both, as EWMH demands. A dock with neither is
        // left out, so docks without struts alone also leave the list empty.
        if (hasPartial) {
            result.push_back({dock.frame,
                {partial.left, partial.right, partial.top, partial.bottom, partial.left_start_y,
                    partial.left_end_y, partial.right_start_y, partial.right_end_y, partial.top_start_x,
                    partial.top_end_x, partial.bottom_start_x, partial.bottom_end_x}});
        } else if (hasFull) {
            // The older strut has four widths but no start and end positions, so the root
            // rectangle is passed along to supply the extent.
            result.push_back(
                {dock.frame, Strut::spanningEdges(full.left, full.right, full.top, full.bottom, root)});
        }
    }
    return result;
}

// Picks the current desktop's rectangle from the work area list, which holds one per desktop. None
// when the list cannot be read or is too short for the desktop index.
std::optional<RootRect> RandrMonitors::workArea() const
{
    xcb_ewmh_connection_t* ewmh = m_x11.ewmh();
    const auto areaCookie = xcb_ewmh_get_workarea(ewmh, m_x11.screenNumber());
    const auto desktopCookie = xcb_ewmh_get_current_desktop(ewmh, m_x11.screenNumber());
    uint32_t desktop = 0;
    // Without a readable current desktop the first desktop's area is used.
    if (!xcb_ewmh_get_current_desktop_reply(ewmh, desktopCookie, &desktop, nullptr))
        desktop = 0;
    xcb_ewmh_get_workarea_reply_t areas;
    if (!xcb_ewmh_get_workarea_reply(ewmh, areaCookie, &areas, nullptr))
        return std::nullopt;
    std::optional<RootRect> result;
    if (desktop < areas.workarea_len) {
        const xcb_ewmh_geometry_t& area = areas.workarea[desktop];
        result = RootRect {int32_t(area.x), int32_t(area.y), int32_t(area.width), int32_t(area.height)};
    }
    // The list points into the reply's memory, so the chosen area is copied out before the wipe
    // frees it.
    xcb_ewmh_get_workarea_reply_wipe(&areas);
    return result;
}

}  // namespace lumaro
