#pragma once

#include "LatencySummary.h"

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <string>

namespace lumaro {

struct RootPoint {
    int x = 0;
    int y = 0;
    bool operator==(const RootPoint&) const = default;
};

// Watches the desktop from a connection of its own, as any other client could: pointer motion and
// windows mapped on the root window. Each sighting is stamped the moment it is read off the socket.
class DesktopObserver {
public:
    // How the pointer's arrival is seen: the server's motion events, or asking for the pointer in a
    // tight loop (a cross-check: as precise as one round trip, and it loads the server).
    enum class PointerObservation { motionEvents, queries };

    static std::unique_ptr<DesktopObserver> open(PointerObservation observation);
    ~DesktopObserver();
    DesktopObserver(const DesktopObserver&) = delete;
    DesktopObserver& operator=(const DesktopObserver&) = delete;

    RootPoint pointer();
    // Moves the pointer itself and waits until it is there.
    void warpPointer(RootPoint point);

    // When the pointer arrived at the point, none when it did not by the deadline.
    std::optional<Clock::time_point> waitForPointerAt(RootPoint point, Clock::time_point deadline);
    // When a window that bypasses the window manager and carries the title was mapped.
    std::optional<Clock::time_point> waitForPanelMapped(const std::string& title, Clock::time_point deadline);
    // Forgets everything seen so far.
    void discardEvents();

private:
    DesktopObserver(xcb_connection_t* connection, PointerObservation observation);
    // The next event with the moment it was read, or none at the deadline.
    std::optional<std::pair<std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>, Clock::time_point>>
    nextEvent(Clock::time_point deadline);
    std::string title(xcb_window_t window);

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    PointerObservation m_observation;
    xcb_atom_t m_netWmName = XCB_NONE;
    xcb_atom_t m_utf8String = XCB_NONE;
};

}  // namespace lumaro
