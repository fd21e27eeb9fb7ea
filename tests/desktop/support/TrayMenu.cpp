#include "TrayMenu.h"

#include "DesktopTest.h"

#include <vector>

namespace lumaro {

using namespace std::chrono_literals;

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
        if (!tree)
            continue;
        if (window != m_root && tree->parent != m_root && isViewable(m_connection, window)
            && propertyBytes(m_connection, window, wmClass) == QByteArray("lumaro\0Lumaro\0", 14)) {
            const QRect icon = rootGeometry(m_connection, m_root, window);
            if (!icon.isNull())
                return icon;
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
            m_reader.forgetFocus();
            xdotool({QStringLiteral("mousemove"), QString::number(icon->center().x()),
                QString::number(icon->center().y()), QStringLiteral("click"), QStringLiteral("1")});
            // The first item takes the focus, which names the menu.
            waitUntil(
                [&] {
                    xdotool({QStringLiteral("key"), QStringLiteral("Down")});
                    const auto focused = m_reader.lastFocused();
                    if (focused && m_reader.roleName(*focused) == QStringLiteral("menu item"))
                        menu = m_reader.parent(*focused);
                    return menu.has_value();
                },
                3s);
            if (!menu)
                xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            return menu.has_value();
        },
        stateTimeout);
    return menu;
}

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

void TrayProgramDesktopTest::SetUp()
{
    ProgramDesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(reader.listenForFocus());
    m_trayMenu = std::make_unique<TrayMenu>(connection(), root(), reader);
}

}  // namespace lumaro
