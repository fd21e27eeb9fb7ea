#pragma once

#include "Models/Geometry.h"

#include <cstdint>

namespace lumaro {

// The window a command acts on, as the window locator and the window mover report it.
struct ActiveWindowTarget {
    std::int32_t processIdentifier = 0;
    Rect frame;

    friend bool operator==(const ActiveWindowTarget&, const ActiveWindowTarget&) = default;
};

}  // namespace lumaro
