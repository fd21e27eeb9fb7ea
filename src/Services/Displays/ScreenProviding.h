#pragma once

// Seam: the screen manager reads the connected displays through this.

#include "Models/DisplayInfo.h"

#include <vector>

namespace lumaro {

// The system's list of connected displays.
class ScreenProviding {
public:
    virtual ~ScreenProviding() = default;

    // The connected displays in the system's order, with no custom name, no number and the centre
    // as landing point. Called on the main thread.
    virtual std::vector<DisplayInfo> currentDisplays() = 0;
};

}  // namespace lumaro
