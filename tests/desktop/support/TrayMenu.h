#pragma once

#include "AccessibleReader.h"
#include "LumaroProcess.h"

#include <QRect>
#include <QString>

#include <memory>
#include <optional>

#include <xcb/xcb.h>

namespace lumaro {

// The program's tray icon and its menu, used as a user does: the icon clicked where the tray embedded it,
// the menu read through the accessibility tree, an item clicked by its name.
class TrayMenu {
public:
    // The reader must be listening for focus changes (AccessibleReader::listenForFocus).
    TrayMenu(xcb_connection_t* connection, xcb_window_t root, AccessibleReader& reader);

    // The program's icon as the tray embedded it: a window of class Lumaro inside another window.
    std::optional<QRect> embeddedIcon() const;
    // Clicks the tray icon and waits for the menu in the program's accessible tree.
    std::optional<AccessibleNode> open();
    // Clicks the menu item of that name.
    bool choose(const AccessibleNode& menu, const QString& name) const;

private:
    std::optional<xcb_window_t> embeddedIconWindow() const;
    // The embedded icon once the tray has placed it for good.
    std::optional<QRect> dockedIcon() const;
    // Whether the program's popup menu shows.
    bool isMenuShown() const;

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    AccessibleReader& m_reader;
};

// A desktop test of the real program that uses its tray icon and menu.
class TrayProgramDesktopTest : public ProgramDesktopTest {
protected:
    void SetUp() override;

    TrayMenu& trayMenu() { return *m_trayMenu; }

    AccessibleReader reader;

private:
    std::unique_ptr<TrayMenu> m_trayMenu;
};

}  // namespace lumaro
