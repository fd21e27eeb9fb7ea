/*
 * Brings a process's window forward: picks a target from the front-to-back list, obtains a
 * timestamp, then requests activation and waits for confirmation. A missing list, target or
 * timestamp ends the attempt before any request is sent.
 */
#include "Services/Accessibility/SystemAppActivator.h"

#include <algorithm>

namespace lumaro {

namespace {

// Long enough for a window manager to answer, short enough not to hold up the main thread noticeably.
constexpr std::chrono::milliseconds confirmationBound {200};

}  // namespace

// The activation and the clock are built from *m_x11, so the connection must be non-null and
// initialised before them.
SystemAppActivator::SystemAppActivator(std::unique_ptr<X11Connection> connection, ClientWindowCache& windows,
    UserEventTimestamp lastUserEventTimestamp)
    : m_x11(std::move(connection))
    , m_windows(windows)
    , m_activation(*m_x11)
    , m_clock(*m_x11)
    , m_lastUserEventTimestamp(std::move(lastUserEventTimestamp))
{
}

bool SystemAppActivator::activate(qint32 processIdentifier)
{
    const auto windows = m_windows.frontToBack();
    const auto found = windows ? target(*windows, processIdentifier) : std::nullopt;
    if (!found)
        return false;
    const auto timestamp = userTime();
    if (!timestamp)
        return false;
    // These results are ignored; only the target's request and the wait decide the outcome.
    for (const xcb_window_t window : found->unhidden)
        m_activation.requestActivation(window, *timestamp);
    return m_activation.requestActivation(found->window, *timestamp)
        && m_activation.waitForActiveWindow(found->processWindows, confirmationBound);
}

std::optional<ActivationTarget> SystemAppActivator::target(
    const std::vector<X11ClientWindow>& frontToBack, qint32 processIdentifier)
{
    ActivationTarget result;
    std::optional<xcb_window_t> topmost;
    std::vector<xcb_window_t> minimized;
    for (const X11ClientWindow& window : frontToBack) {
        if (window.processIdentifier != processIdentifier)
            continue;
        // Recorded before the kind check, so the confirmation wait also receives windows that
        // can't be the target.
        result.processWindows.push_back(window.window);
        if (window.kind != X11WindowKind::ordinary)
            continue;
        if (!topmost)
            topmost = window.window;
        if (result.window == XCB_WINDOW_NONE && window.isOnScreen())
            result.window = window.window;
        if (window.hidden)
            minimized.push_back(window.window);
    }
    if (!topmost)
        return std::nullopt;
    // With no ordinary window on screen, the topmost one is the target and the other hidden ones
    // are requested first, backmost first. For hidden A, B, C front to back, the requests go C, B,
    // A, which follows the old stacking and leaves A last.
    if (result.window == XCB_WINDOW_NONE) {
        result.window = *topmost;
        for (auto window = minimized.rbegin(); window != minimized.rend(); ++window) {
            if (*window != result.window)
                result.unhidden.push_back(*window);
        }
    }
    return result;
}

std::optional<xcb_timestamp_t> SystemAppActivator::userTime() const
{
    // A pager's request with no time (0) would be refused by a window manager that prevents focus
    // stealing; without a user event the server's present time stands in.
    const xcb_timestamp_t lastUserEvent = m_lastUserEventTimestamp ? m_lastUserEventTimestamp() : 0;
    // XCB_CURRENT_TIME is 0, so this test also catches the missing callback's default.
    if (lastUserEvent != XCB_CURRENT_TIME)
        return lastUserEvent;
    return m_clock.now();
}

}  // namespace lumaro
