#pragma once

#include "DesktopObserver.h"

#include <xcb/xcb.h>

#include <memory>
#include <string>
#include <vector>

namespace lumaro {

// Small client windows that stand for the rest of a user's desktop, made by this process on an X
// connection of its own: ordinary top-level windows with a class, a title and this process's id, which
// the window manager frames and lists like any application's. They are laid out in a band of the root
// window, so they cover nothing outside it, and go away with the connection.
class FillerWindows {
public:
    static std::unique_ptr<FillerWindows> open(RootRect band);
    ~FillerWindows();
    FillerWindows(const FillerWindows&) = delete;
    FillerWindows& operator=(const FillerWindows&) = delete;

    int count() const { return static_cast<int>(m_windows.size()); }
    // How many client windows the window manager lists in _NET_CLIENT_LIST_STACKING, these included.
    int listedClients();
    // Waits until the window manager lists every one of the windows. False when it did not by the deadline.
    bool waitUntilListed(const std::vector<xcb_window_t>& windows, Clock::time_point deadline);
    // Makes or destroys windows until there are `count`, then waits until the window manager lists every
    // one of them and none of those destroyed. False when it did not by the deadline.
    bool resize(int count, Clock::time_point deadline);

private:
    FillerWindows(xcb_connection_t* connection, const xcb_screen_t& screen, RootRect band);
    xcb_window_t makeWindow(int index);
    void setText(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& text);
    std::vector<xcb_window_t> clients();
    // Reads the list until it shows what is asked for, waiting for its changes in between.
    bool waitForList(const std::vector<xcb_window_t>& listed, const std::vector<xcb_window_t>& unlisted,
        Clock::time_point deadline);
    // Waits until a change of the list is read off the connection; one from before the last read of the
    // list counts too, which costs only another read. False at the deadline.
    bool waitForListChange(Clock::time_point deadline);

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    std::uint32_t m_background;
    RootRect m_band;
    std::string m_host;
    xcb_atom_t m_clientListStacking = XCB_NONE;
    xcb_atom_t m_netWmName = XCB_NONE;
    xcb_atom_t m_utf8String = XCB_NONE;
    xcb_atom_t m_netWmPid = XCB_NONE;
    xcb_atom_t m_netWmUserTime = XCB_NONE;
    std::vector<xcb_window_t> m_windows;
};

}  // namespace lumaro
