#pragma once

#include "Models/DisplayInfo.h"

#include <vector>

namespace lumaro {

// The system's list of connected displays, read on the main thread.
class ScreenProviding {
public:
    virtual ~ScreenProviding() = default;

    // In the system's order, without custom names or numbers, each landing on its centre.
    virtual std::vector<DisplayInfo> currentDisplays() = 0;
};

}  // namespace lumaro
