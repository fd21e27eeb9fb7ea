#pragma once

#include "Platform/DesktopCoordinates.h"
#include "Platform/Ewmh/EwmhWindowList.h"
#include "Platform/Randr/RandrMonitors.h"
#include "Services/Displays/WindowLocating.h"

#include <cstdint>
#include <vector>

namespace lumaro {

// Finds windows through the window manager's stacking list; the given process's own windows are never
// returned.
class SystemWindowLocator : public WindowLocating {
public:
    SystemWindowLocator(const X11Connection& x11, int32_t excludedProcessIdentifier);

    std::optional<ActiveWindowTarget> frontmostWindow(const DisplayInfo& display) override;

    // The first window, front to back, that is on screen, ordinary, owned by a known process other than
    // the excluded one, not fully transparent, larger than 1 x 1, and whose frame centre lies on the
    // display's frame.
    static std::optional<ActiveWindowTarget> firstEligible(const std::vector<X11ClientWindow>& frontToBack,
        const DesktopCoordinates& coordinates, const Rect& displayFrame, int32_t excludedProcessIdentifier);

    int32_t excludedProcessIdentifier() const { return m_excludedProcessIdentifier; }

private:
    RandrMonitors m_monitors;
    EwmhWindowList m_windows;
    int32_t m_excludedProcessIdentifier;
};

}  // namespace lumaro
