#pragma once

// Seam: the overlay controller makes and shows its panels through these.

#include "Models/OverlayPresentation.h"

#include <memory>

namespace lumaro {

// One click-through panel on screen.
class OverlayWindowPresenting {
public:
    virtual ~OverlayWindowPresenting() = default;
    // Brings the panel on screen with its fade-in.
    virtual void show() = 0;
    // Removes the panel, with or without its fade-out. A fading panel keeps itself alive until it is gone.
    virtual void dismiss(bool animated) = 0;
};

// Makes one panel per presentation.
class OverlayWindowBuilding {
public:
    virtual ~OverlayWindowBuilding() = default;
    virtual std::shared_ptr<OverlayWindowPresenting> makeWindow(const OverlayPresentation& presentation) = 0;
};

}  // namespace lumaro
