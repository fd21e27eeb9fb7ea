#pragma once

#include "Models/Geometry.h"

#include <cstdint>
#include <optional>

namespace lumaro {

// Which caller asked for a focus return; the performer picks the window differently for each.
enum class ActiveWindowFocusTrigger { screenJump, appFinder, windowMove };

// What a caller wants from a focus return: the application to bring forward and what it already
// knows about the window and the display.
struct ActiveWindowFocusRequest {
    ActiveWindowFocusTrigger trigger = ActiveWindowFocusTrigger::screenJump;
    std::int32_t processIdentifier = 0;
    std::optional<Rect> knownVisibleWindowFrame;
    std::optional<Rect> targetDisplayFrame;
    // Without menu bar and panels; a restored window is fitted into it.
    std::optional<Rect> targetVisibleFrame;
    // Where the pointer goes when no usable window is found.
    std::optional<Point> screenFallbackPoint;

    friend bool operator==(const ActiveWindowFocusRequest&, const ActiveWindowFocusRequest&) = default;
};

}  // namespace lumaro
