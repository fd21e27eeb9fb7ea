#pragma once

#include "Platform/Randr/RandrMonitors.h"
#include "Services/Displays/ScreenProviding.h"

namespace lumaro {

// Displays are the active RandR monitors; the main display is the primary monitor, else the first.
class RandrScreenProvider : public ScreenProviding {
public:
    explicit RandrScreenProvider(const X11Connection& x11)
        : m_monitors(x11)
    {
    }

    std::vector<DisplayInfo> currentDisplays() override;

private:
    RandrMonitors m_monitors;
};

}  // namespace lumaro
