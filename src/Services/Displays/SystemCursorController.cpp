/*
 * Reads and warps the pointer by converting between root pixels and desktop points, with both
 * directions relying on the main display's frame held in m_mainFrame.
 */
#include "Services/Displays/SystemCursorController.h"

#include "Platform/DesktopCoordinates.h"

#include <limits>

namespace lumaro {

Point SystemCursorController::location() const
{
    const auto main = mainFrame();
    const auto pixel = m_pointer.position();
    const auto point = main && pixel ? DesktopCoordinates(*main).toDesktop(*pixel) : std::nullopt;
    // NaN compares unequal even to itself, so an unknown location has to be detected with isnan,
    // not with ==.
    constexpr double nowhere = std::numeric_limits<double>::quiet_NaN();
    return point.value_or(Point {nowhere, nowhere});
}

bool SystemCursorController::warp(Point point)
{
    const auto main = mainFrame();
    const auto pixel = main ? DesktopCoordinates(*main).toRoot(point) : std::nullopt;
    return pixel && m_pointer.warp(*pixel);
}

std::optional<RootRect> SystemCursorController::mainFrame() const
{
    // Only a found frame is kept; an empty answer makes the next call ask again.
    if (!m_mainFrame)
        m_mainFrame = m_monitors.mainMonitorFrame();
    return m_mainFrame;
}

}  // namespace lumaro
