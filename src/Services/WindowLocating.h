#pragma once

#include "Models/ActiveWindowTarget.h"
#include "Models/DisplayInfo.h"

#include <optional>

namespace lumaro {

// The on-screen window list, asked for the frontmost ordinary window on a display.
class WindowLocating {
public:
    virtual ~WindowLocating() = default;

    virtual std::optional<ActiveWindowTarget> frontmostWindow(const DisplayInfo& display) = 0;
};

}  // namespace lumaro
