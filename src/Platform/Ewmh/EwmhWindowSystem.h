#pragma once

#include "Platform/DesktopCoordinates.h"
#include "Platform/WindowSystem.h"
#include "Platform/X11/X11Connection.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace lumaro {

// Windows through the window manager's EWMH hints and requests, on a connection of its own. Every read
// waits for the X server at most for the message timeout. A frame write returns once the window manager
// has carried it out (its ConfigureNotify has come), or after the message timeout when it changes the
// request or ignores it, so the reads that follow see the window as the write left it however busy the
// machine is; other requests to the window manager are sent without waiting. Opening the connection and
// interning its atoms are the waits that are not bounded: they talk to the X server alone.
class EwmhWindowSystem final : public WindowSystem {
public:
    // None when no X server answers.
    static std::unique_ptr<EwmhWindowSystem> open(
        std::chrono::milliseconds messageTimeout, const char* display = nullptr);

    ProcessWindows windowsOf(std::int32_t processIdentifier) override;
    std::optional<DesktopCoordinates> desktopCoordinates() override;
    std::optional<Rect> frame(Window window) override;
    std::optional<bool> isMinimized(Window window) override;
    std::optional<bool> isFullScreen(Window window) override;
    std::optional<MaximizedState> maximizedState(Window window) override;
    bool isMovable(Window window) override;
    bool isResizable(Window window) override;
    bool isMinimizable(Window window) override;
    bool setTopLeft(Window window, Point topLeft) override;
    bool setSize(Window window, Size size) override;
    bool setMaximized(Window window, MaximizedState state) override;
    bool minimize(Window window) override;
    bool restore(Window window) override;
    bool raise(Window window) override;
    bool waitForChange(Window window, WindowChange change, std::chrono::microseconds limit) override;

    // Ends a use of the connection: stops watching the windows, so nothing arrives while it lies idle.
    // False when the connection broke and cannot be used again.
    bool endUse();
    // Begins another use, whose reads wait at most the given time: what arrived meanwhile is dropped.
    void beginUse(std::chrono::milliseconds messageTimeout);

private:
    using Deadline = std::chrono::steady_clock::time_point;
    struct Extents {
        int32_t left = 0;
        int32_t right = 0;
        int32_t top = 0;
        int32_t bottom = 0;
    };

    EwmhWindowSystem(std::unique_ptr<X11Connection> x11, std::chrono::milliseconds messageTimeout);

    Deadline deadline() const { return std::chrono::steady_clock::now() + m_messageTimeout; }
    // A property's 32-bit values; empty when the window has no such property, none when it cannot
    // be read.
    std::optional<std::vector<uint32_t>> values(Window window, xcb_atom_t property, Deadline deadline);
    // The same for a property asked for earlier, so that several requests share one wait.
    std::optional<std::vector<uint32_t>> values(xcb_get_property_cookie_t request, Deadline deadline);
    xcb_get_property_cookie_t propertyRequest(Window window, xcb_atom_t property);
    std::optional<bool> hasState(Window window, xcb_atom_t state);
    // Absent means allowed: the window manager may not publish the list.
    bool isAllowed(Window window, xcb_atom_t action);
    std::optional<DesktopCoordinates> coordinates(Deadline deadline);
    std::optional<Extents> extents(Window window, Deadline deadline);
    void removeMaximized(Window window);
    bool sent();
    // Waits, at most the message timeout, for a ConfigureNotify of the window that is the answer; an answer
    // it sees is a frame change since the last read, which the next wait for one does not wait for.
    void awaitAnswer(Window window, const std::function<bool(const xcb_configure_notify_event_t&)>& isAnswer);
    // Selects the window's configure and property events on this connection, once per window and
    // before the first request that may change it, so the window manager's answer is never missed.
    void watch(Window window);
    bool reports(const xcb_generic_event_t& event, Window window, WindowChange change) const;

    std::unique_ptr<X11Connection> m_x11;
    std::chrono::milliseconds m_messageTimeout;
    bool m_hasMonitors = false;
    xcb_atom_t m_changeStateAtom = XCB_ATOM_NONE;
    xcb_atom_t m_windowStateAtom = XCB_ATOM_NONE;
    std::set<Window> m_watched;
    // Windows whose frame a write's answer changed since their frame was last read.
    std::set<Window> m_answered;
};

}  // namespace lumaro
