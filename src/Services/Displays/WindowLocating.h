#pragma once

// Seam: the cursor mover finds the frontmost window on a display through this.

#include "Models/ActiveWindowTarget.h"
#include "Models/DisplayInfo.h"

#include <optional>

namespace lumaro {

// The on-screen window list.
class WindowLocating {
public:
    virtual ~WindowLocating() = default;

    // The frontmost ordinary window whose centre lies on the display; none when there is none.
    virtual std::optional<ActiveWindowTarget> frontmostWindow(const DisplayInfo& display) = 0;
};

}  // namespace lumaro
