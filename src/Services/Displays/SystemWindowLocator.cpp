/*
 * Picks the window a jump should target on one display. The main monitor's frame and the stacking
 * list are read anew on each call, then handed to a static filter that works on plain values and
 * needs no X connection.
 */
#include "Services/Displays/SystemWindowLocator.h"

namespace lumaro {

SystemWindowLocator::SystemWindowLocator(const X11Connection& x11, int32_t excludedProcessIdentifier)
    : m_monitors(x11)
    , m_windows(x11)
    , m_excludedProcessIdentifier(excludedProcessIdentifier)
{
}

std::optional<ActiveWindowTarget> SystemWindowLocator::frontmostWindow(const DisplayInfo& display)
{
    const auto main = m_monitors.mainMonitorFrame();
    if (!main)
        return std::nullopt;
    const auto windows = m_windows.frontToBack();
    if (!windows)
        return std::nullopt;
    return firstEligible(*windows, DesktopCoordinates(*main), display.frame, m_excludedProcessIdentifier);
}

std::optional<ActiveWindowTarget> SystemWindowLocator::firstEligible(
    const std::vector<X11ClientWindow>& frontToBack, const DesktopCoordinates& coordinates,
    const Rect& displayFrame, int32_t excludedProcessIdentifier)
{
    for (const X11ClientWindow& window : frontToBack) {
        if (!window.isOnScreen() || window.kind != X11WindowKind::ordinary)
            continue;
        if (!window.processIdentifier || *window.processIdentifier == excludedProcessIdentifier)
            continue;
        // An unknown alpha passes; only a known value of zero or less rules the window out.
        if (window.alpha && *window.alpha <= 0)
            continue;
        if (!window.outerFrame || window.outerFrame->width <= 1 || window.outerFrame->height <= 1)
            continue;
        const auto frame = coordinates.toDesktop(*window.outerFrame);
        // A frame that cannot be converted ends the whole search instead of moving on to the next
        // window.
        if (!frame)
            return std::nullopt;
        // A window spanning x 1800 to 2200 has its centre at 2000, so it belongs to a display
        // starting at 1920.
        if (displayFrame.contains(frame->center()))
            return ActiveWindowTarget {*window.processIdentifier, *frame};
    }
    return std::nullopt;
}

}  // namespace lumaro
