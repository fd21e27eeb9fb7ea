/*
 * Finds the program's icon inside the X11 tray, clicks it and reads the menu that opens through
 * the accessibility tree. The icon's rectangle comes from a walk over the window tree, the menu
 * from the item that holds the focus after the click. Opening comes first, since choosing needs
 * the menu node it returns. Input goes through xdotool, so the real pointer moves.
 */
#include "TrayMenu.h"

#include "DesktopTest.h"

#include <string>
#include <vector>

namespace lumaro {

using namespace std::chrono_literals;

namespace {

// Reads at most 1024 bytes, as the length 256 counts 32-bit units, and keeps zero bytes inside the
// value. A failed reply or an unset property gives an empty string.
std::string property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    const auto reply = xcbReply(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

bool isViewable(xcb_connection_t* connection, xcb_window_t window)
{
    const auto attributes = xcbReply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

TrayMenu::TrayMenu(xcb_connection_t* connection, xcb_window_t root, AccessibleReader& reader)
    : m_connection(connection)
    , m_root(root)
    , m_reader(reader)
{
}

std::optional<QRect> TrayMenu::embeddedIcon() const
{
    const xcb_atom_t wmClass = X11Atoms(m_connection).atom("WM_CLASS");
    std::vector<xcb_window_t> pending {m_root};
    while (!pending.empty()) {
        const xcb_window_t window = pending.back();
        pending.pop_back();
        const auto tree
            = xcbReply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        // A window can vanish between being listed and being queried; that skips its subtree and
        // the walk goes on.
        if (!tree)
            continue;
        // A child of the root is not embedded in anything, so the match has to lie deeper.
        // WM_CLASS holds two zero-terminated strings, 7 + 7 = 14 bytes; without the explicit
        // length the literal would end at its first zero.
        if (window != m_root && tree->parent != m_root && isViewable(m_connection, window)
            && property(m_connection, window, wmClass) == std::string("lumaro\0Lumaro\0", 14)) {
            const auto geometry = xcbReply(
                xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
            // The geometry's own position is relative to the parent, so the window's corner is
            // translated to the root instead.
            const auto origin = xcbReply(xcb_translate_coordinates_reply(
                m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
            if (geometry && origin)
                return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        pending.insert(pending.end(), children, children + xcb_query_tree_children_length(tree.get()));
    }
    return std::nullopt;
}

std::optional<AccessibleNode> TrayMenu::open()
{
    // The tray may still be placing a newly docked icon, so a click that opened nothing is repeated
    // where the icon is then.
    std::optional<AccessibleNode> menu;
    waitUntil(
        [&] {
            const auto icon = embeddedIcon();
            if (!icon)
                return false;
            // Without this, an item focused before the click could pass for one of the new menu.
            m_reader.forgetFocus();
            xdotool({QStringLiteral("mousemove"), QString::number(icon->center().x()),
                QString::number(icon->center().y()), QStringLiteral("click"), QStringLiteral("1")});
            // The first item takes the focus, which names the menu.
            waitUntil(
                [&] {
                    // Sent again on each poll, since a key pressed before the menu is up may be
                    // lost.
                    xdotool({QStringLiteral("key"), QStringLiteral("Down")});
                    const auto focused = m_reader.lastFocused();
                    if (focused && m_reader.roleName(*focused) == QStringLiteral("menu item"))
                        menu = m_reader.parent(*focused);
                    return menu.has_value();
                },
                3s);
            // Closes a menu that opened without being recognised, so that the next click starts
            // from a closed one.
            if (!menu)
                xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            return menu.has_value();
        },
        stateTimeout);
    return menu;
}

// The first child of that name decides. True means the click was sent, not that the program has
// acted on it.
bool TrayMenu::choose(const AccessibleNode& menu, const QString& name) const
{
    for (const AccessibleNode& child : m_reader.children(menu)) {
        if (m_reader.name(child) != name)
            continue;
        const auto extents = m_reader.extents(child);
        return extents
            && xdotool({QStringLiteral("mousemove"), QString::number(extents->center().x()),
                QString::number(extents->center().y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    return false;
}

}  // namespace lumaro
