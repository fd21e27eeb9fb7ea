/*
 * Drives the program's tray icon and popup menu over X11 and the accessibility tree. A walk down
 * from the root finds the embedded icon window by its WM_CLASS; open() waits until that icon has
 * settled, clicks it, waits for the popup and takes the menu from the focused item's parent. The
 * node it returns is what choose() expects: it looks up a child by name and clicks its centre.
 * Window ids are looked up afresh at each poll and not kept between calls, so a tray that
 * re-embeds the icon does no harm.
 */
#include "TrayMenu.h"

#include "DesktopTest.h"

#include <algorithm>
#include <vector>

namespace lumaro {

namespace {

// WM_CLASS holds two null-terminated strings, so the array needs its explicit length to keep the
// inner null: 6 + 1 + 6 + 1 = 14 bytes. Without it the array would end after the first string and
// never equal the property.
const QByteArray programClass("lumaro\0Lumaro\0", 14);

XcbReply<xcb_query_tree_reply_t> queryTree(xcb_connection_t* connection, xcb_window_t window)
{
    return xcbReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
}

}  // namespace

TrayMenu::TrayMenu(xcb_connection_t* connection, xcb_window_t root, AccessibleReader& reader)
    : m_connection(connection)
    , m_root(root)
    , m_reader(reader)
{
}

std::optional<xcb_window_t> TrayMenu::embeddedIconWindow() const
{
    const xcb_atom_t wmClass = X11Atoms(m_connection).atom("WM_CLASS");
    std::vector<xcb_window_t> pending {m_root};
    while (!pending.empty()) {
        const xcb_window_t window = pending.back();
        pending.pop_back();
        const auto tree = queryTree(m_connection, window);
        // A window can vanish between being listed and being queried; a missing reply just ends
        // that branch of the walk.
        if (!tree)
            continue;
        // A direct child of the root is passed over even when its class matches, because the
        // program's popup menu is such a child and carries the same class.
        if (window != m_root && tree->parent != m_root && isViewable(m_connection, window)
            && propertyBytes(m_connection, window, wmClass) == programClass)
            return window;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        pending.insert(pending.end(), children, children + xcb_query_tree_children_length(tree.get()));
    }
    return std::nullopt;
}

std::optional<QRect> TrayMenu::embeddedIcon() const
{
    const auto window = embeddedIconWindow();
    const QRect icon = window ? rootGeometry(m_connection, m_root, *window) : QRect();
    return icon.isNull() ? std::nullopt : std::optional(icon);
}

std::optional<QRect> TrayMenu::dockedIcon() const
{
    const auto window = embeddedIconWindow();
    if (!window)
        return std::nullopt;
    // The tray's panel as the window manager placed it: the icon's ancestor among the root's children.
    xcb_window_t panel = *window;
    // Climbs parent by parent: for root > panel > box > icon it stops at panel. If a query fails
    // on the way, the last window reached is judged by the checks below.
    for (auto tree = queryTree(m_connection, panel); tree && tree->parent != m_root;
         tree = queryTree(m_connection, panel))
        panel = tree->parent;
    const QRect icon = rootGeometry(m_connection, m_root, *window);
    const QRect tray = rootGeometry(m_connection, m_root, panel);
    if (icon.isNull() || !tray.contains(icon) || tray.right() != monitor1.right())
        return std::nullopt;
    return icon;
}

bool TrayMenu::isMenuShown() const
{
    // Qt maps a popup menu as an override-redirect child of the root, named only after the application.
    const xcb_atom_t wmClass = X11Atoms(m_connection).atom("WM_CLASS");
    const auto windows = topLevelWindows(m_connection, m_root);
    return std::any_of(windows.begin(), windows.end(), [&](const TopLevelWindow& window) {
        return window.viewable && window.overrideRedirect && window.title == QStringLiteral("Lumaro")
            && propertyBytes(m_connection, window.id, wmClass) == programClass;
    });
}

std::optional<AccessibleNode> TrayMenu::open()
{
    // The tray docks a new icon, then grows its panel to fit and the window manager puts the panel back at
    // the monitor's right edge: the icon is clicked once it lies inside the panel there.
    std::optional<QRect> icon;
    if (!waitUntil([&] { return (icon = dockedIcon()).has_value(); }))
        return std::nullopt;
    // This has to come before the click: a menu item remembered from an earlier opening could
    // otherwise satisfy the focus poll below.
    m_reader.forgetFocus();
    if (!xdotool({QStringLiteral("mousemove"), QString::number(icon->center().x()),
            QString::number(icon->center().y()), QStringLiteral("click"), QStringLiteral("1")}))
        return std::nullopt;
    if (!waitUntil([&] { return isMenuShown(); }))
        return std::nullopt;
    // The first item takes the focus, which names the menu.
    if (!xdotool({QStringLiteral("key"), QStringLiteral("Down")}))
        return std::nullopt;
    std::optional<AccessibleNode> menu;
    // The result of the wait needs no check: after a timeout menu is still empty, and that is what
    // the caller gets.
    waitUntil([&] {
        const auto focused = m_reader.lastFocused();
        if (focused && m_reader.roleName(*focused) == QStringLiteral("menu item"))
            menu = m_reader.parent(*focused);
        return menu.has_value();
    });
    return menu;
}

bool TrayMenu::choose(const AccessibleNode& menu, const QString& name) const
{
    // The first child with the name decides. If it has no extents or the click fails, the answer
    // is false and no later namesake is tried.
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

void TrayProgramDesktopTest::SetUp()
{
    ProgramDesktopTest::SetUp();
    // A fatal failure or a skip in the base class only returns from its own SetUp(), so it must be
    // checked here before the connection is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(reader.listenForFocus());
    m_trayMenu = std::make_unique<TrayMenu>(connection(), root(), reader);
}

}  // namespace lumaro
