#pragma once

// Seam: the window-move manager acts on other applications' windows through this.

#include "Models/AXWindowMoveResolution.h"
#include "Models/Geometry.h"
#include "Models/ScreenDirection.h"

#include <cstdint>
#include <stop_token>

namespace lumaro {

// Acts on the active window of another application. Every operation blocks its calling thread (a
// worker thread, never the main thread) until it has an outcome; a stop request is honoured at the
// checks between its steps, and the outcome of a stopped operation is still returned. Frames are in
// global desktop coordinates.
class AXWindowMoving {
public:
    virtual ~AXWindowMoving() = default;

    // Fits the window onto a display whose visible frame is given.
    virtual AXWindowMoveResolution moveActiveWindow(
        std::int32_t processIdentifier, const Rect& targetVisibleFrame, std::stop_token stop)
        = 0;
    // Tiles the window into the half-screen frame on the side the direction names.
    virtual AXWindowMoveResolution arrangeActiveWindow(std::int32_t processIdentifier,
        const Rect& targetFrame, ScreenDirection direction, std::stop_token stop)
        = 0;
    virtual AXWindowMoveResolution fillActiveWindow(
        std::int32_t processIdentifier, const Rect& targetFrame, std::stop_token stop)
        = 0;
    virtual AXWindowStateResolution setActiveWindowMinimized(
        std::int32_t processIdentifier, bool minimized, std::stop_token stop)
        = 0;
    // Bounded by the message timeout alone.
    virtual std::optional<Rect> activeWindowFrame(std::int32_t processIdentifier) = 0;
};

}  // namespace lumaro
