#pragma once

#include "LatencySummary.h"

#include "Platform/X11/XcbReply.h"

#include <xcb/xcb.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace lumaro {

struct RootPoint {
    int x = 0;
    int y = 0;
    bool operator==(const RootPoint&) const = default;
};

struct RootRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RootRect&) const = default;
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
    // When a window the window manager manages was mapped with a window carrying the title in it (the
    // window itself, or the frame the window manager put around it), and that titled window.
    struct MappedWindow {
        Clock::time_point at;
        xcb_window_t window = XCB_WINDOW_NONE;
    };
    std::optional<MappedWindow> waitForWindowMapped(const std::string& title, Clock::time_point deadline);
    // Asks the window manager to close the window, as a pager's close button does, and waits until it
    // is unmapped or destroyed. False when that did not happen by the deadline.
    bool closeWindow(xcb_window_t window, Clock::time_point deadline);
    // Forgets everything seen so far.
    void discardEvents();

    // The window the window manager names active, none when there is none.
    xcb_window_t activeWindow();
    // Follows a managed window from now on: its frame window and the window itself. False when the
    // window manager has not framed it.
    bool watchWindow(xcb_window_t window);
    // When the watched window's outer frame (the frame window around it) took the rectangle with the
    // window inside sized to match, none when it did not by the deadline. Seen through the ConfigureNotify
    // events of both, and confirmed by asking the server once they show it.
    std::optional<Clock::time_point> waitForOuterFrame(RootRect frame, Clock::time_point deadline);
    // The watched window's rectangle in the frame: _NET_FRAME_EXTENTS taken off.
    RootRect insideFrame(RootRect frame) const;
    // The outer frame of a managed window: the frame window the window manager put around it.
    std::optional<RootRect> outerFrame(xcb_window_t window);

    // When the window became the active one, and, when asked for, when the pointer then lay inside it;
    // each none when that did not happen by the deadline. Seen by asking the server in a loop, since
    // motion over another client's window never reaches the root.
    struct Activation {
        std::optional<Clock::time_point> active;
        std::optional<Clock::time_point> pointerInside;
    };
    Activation waitForActivation(xcb_window_t window, bool untilPointerInside, Clock::time_point deadline);
    // Asks the window manager to make the window active, as a pager does, and waits until it is. False when
    // it was not by the deadline.
    bool activate(xcb_window_t window, Clock::time_point deadline);
    // When the pointer lay inside the area, none when it did not by the deadline. Seen by asking the server
    // in a loop, as for an activation.
    std::optional<Clock::time_point> waitForPointerIn(RootRect area, Clock::time_point deadline);

    // Waits until no client holds a grab of the key with exactly these modifiers: tried by grabbing it, and
    // let go at once. A client that grabs it meanwhile is refused, so this is for when none is starting.
    // False when it was still held at the deadline.
    bool waitForKeyFree(std::uint16_t modifiers, xcb_keycode_t key, Clock::time_point deadline);

private:
    DesktopObserver(xcb_connection_t* connection, xcb_window_t root, PointerObservation observation);
    // The next event with the moment it was read, or none at the deadline.
    std::optional<std::pair<XcbReply<xcb_generic_event_t>, Clock::time_point>> nextEvent(
        Clock::time_point deadline);
    std::string title(xcb_window_t window);
    // The window with the title among the window and its descendants down to `depth` levels.
    std::optional<xcb_window_t> findTitled(xcb_window_t window, const std::string& title, int depth);
    std::optional<RootRect> rootGeometry(xcb_window_t window);
    // The window's ancestor among the root's children; the window itself when it is one.
    std::optional<xcb_window_t> topLevelAncestor(xcb_window_t window);
    // Sends the window manager a request about the window, with its first two arguments.
    void askWindowManager(xcb_window_t window, xcb_atom_t request, std::array<std::uint32_t, 2> arguments);

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    PointerObservation m_observation;
    xcb_atom_t m_netWmName = XCB_NONE;
    xcb_atom_t m_utf8String = XCB_NONE;
    xcb_atom_t m_netActiveWindow = XCB_NONE;
    xcb_atom_t m_netFrameExtents = XCB_NONE;
    xcb_atom_t m_netCloseWindow = XCB_NONE;
    struct Watched {
        xcb_window_t window = XCB_WINDOW_NONE;
        xcb_window_t frame = XCB_WINDOW_NONE;
        // Left, right, top, bottom.
        std::uint32_t extents[4] {};
        RootRect frameSeen;
        RootRect windowSeen;
    } m_watched;
};

}  // namespace lumaro
