#pragma once

#include "Platform/Ewmh/ClientWindowCache.h"
#include "Platform/Ewmh/EwmhActivation.h"
#include "Platform/X11/X11ServerClock.h"
#include "Services/Accessibility/AppActivating.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumaro {

// The window an activation is sent to and the windows whose activation confirms it.
struct ActivationTarget {
    xcb_window_t window = XCB_WINDOW_NONE;
    std::vector<xcb_window_t> processWindows;
    // When the process shows no window: its other minimized windows, back to front, brought back before
    // the target so the application comes back whole.
    std::vector<xcb_window_t> unhidden {};

    friend bool operator==(const ActivationTarget&, const ActivationTarget&) = default;
};

// Asks the window manager to activate the process's topmost window, as a pager acting for the user,
// and confirms it through the active window. A process without a window on screen is unhidden: its
// minimized windows come back, the topmost last, by the same requests.
class SystemAppActivator : public AppActivating {
public:
    // The timestamp of the user's latest key event; 0 when there has been none.
    using UserEventTimestamp = std::function<xcb_timestamp_t()>;

    // Takes an open connection of its own, whose events it reads; the windows come from the cache it
    // shares with the App Finder's candidates, so a press reads them once.
    SystemAppActivator(std::unique_ptr<X11Connection> connection, ClientWindowCache& windows,
        UserEventTimestamp lastUserEventTimestamp);

    // True once the window manager names a window of the process active, within a short bound.
    bool activate(qint32 processIdentifier) override;

    // The process's topmost ordinary window on screen, else its topmost ordinary window (minimized or
    // on another desktop) with its other minimized ones; none when the process has no ordinary window.
    static std::optional<ActivationTarget> target(
        const std::vector<X11ClientWindow>& frontToBack, qint32 processIdentifier);

    // What activations on the user's behalf are stamped with: the user's latest key event, else the
    // server's present time; none when neither can be read.
    std::optional<xcb_timestamp_t> userTime() const;

private:
    std::unique_ptr<X11Connection> m_x11;
    ClientWindowCache& m_windows;
    EwmhActivation m_activation;
    X11ServerClock m_clock;
    UserEventTimestamp m_lastUserEventTimestamp;
};

}  // namespace lumaro
