/*
 * Reads the monitors and converts their frames and usable areas into desktop coordinates based on
 * the main monitor's frame, giving one display per monitor in the order read.
 */
#include "Services/Displays/RandrScreenProvider.h"

#include "Platform/DesktopCoordinates.h"

#include <algorithm>

namespace lumaro {

std::vector<DisplayInfo> RandrScreenProvider::currentDisplays()
{
    const std::vector<X11Monitor> monitors = m_monitors.read();
    if (monitors.empty())
        return {};
    const auto primary = std::find_if(
        monitors.begin(), monitors.end(), [](const X11Monitor& monitor) { return monitor.isPrimary; });
    const X11Monitor& main = primary != monitors.end() ? *primary : monitors.front();
    const DesktopCoordinates coordinates(main.frame);

    std::vector<DisplayInfo> displays;
    for (const X11Monitor& monitor : monitors) {
        const auto frame = coordinates.toDesktop(monitor.frame);
        const auto visibleFrame = coordinates.toDesktop(monitor.visibleArea);
        // One frame that cannot be converted empties the whole result, so callers never get a
        // partial list.
        if (!frame || !visibleFrame)
            return {};
        DisplayInfo display;
        display.displayID = monitor.displayID;
        display.systemName = monitor.systemName;
        display.frame = *frame;
        display.visibleFrame = *visibleFrame;
        // Comparing addresses works because main refers to an element of this same list, so
        // exactly one display is marked.
        display.isMain = &monitor == &main;
        displays.push_back(display);
    }
    return displays;
}

}  // namespace lumaro
