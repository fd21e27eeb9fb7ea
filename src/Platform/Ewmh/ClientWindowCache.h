#pragma once

#include "Platform/ApplicationIdentity.h"
#include "Platform/Ewmh/EwmhWindowList.h"
#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11WindowIdentityReader.h"

#include <QSocketNotifier>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lumaro {

// The window manager's client windows with their state and identity, kept between reads. Every read asks
// for the client list, one round trip whatever the number of windows; a window's state and identity are
// read again only once the server has reported a change to that window (a property, its geometry, its
// mapping) or the desktop shown has changed. The server sends the reports as they happen, before the
// client list's answer, so a read never sees an earlier state than the list. The reports wake the program
// only when windows change. Main thread only.
class ClientWindowCache {
public:
    // Takes an open connection of its own, whose events it reads.
    explicit ClientWindowCache(std::unique_ptr<X11Connection> connection);
    ClientWindowCache(const ClientWindowCache&) = delete;
    ClientWindowCache& operator=(const ClientWindowCache&) = delete;

    // As EwmhWindowList reads them: front to back; none when the window manager publishes no client list.
    std::optional<std::vector<X11ClientWindow>> frontToBack();
    // One identity per window, in order, as of the latest frontToBack(); a window that is gone or
    // cannot be read gives an empty identity.
    std::vector<WindowIdentity> identities(const std::vector<xcb_window_t>& windows);

private:
    struct Record {
        X11ClientWindow window;
        bool isCurrent = false;
        std::optional<WindowIdentity> identity;
    };

    // Marks the windows the server reported changes to; forgets destroyed ones.
    void takeEvents();
    void forget(xcb_window_t window);

    std::unique_ptr<X11Connection> m_x11;
    EwmhWindowList m_list;
    X11WindowIdentityReader m_identities;
    QSocketNotifier m_events;
    std::unordered_map<xcb_window_t, Record> m_records;
    std::optional<uint32_t> m_currentDesktop;
};

}  // namespace lumaro
