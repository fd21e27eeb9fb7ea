#pragma once

// Seam: the App Finder's overlay controller makes, redraws and closes its panels through these.

#include "Models/AppFinderOverlayPresentation.h"

#include <memory>

namespace lumaro {

// One click-through candidate panel on one screen.
class AppFinderOverlayWindowPresenting {
public:
    virtual ~AppFinderOverlayWindowPresenting() = default;
    // Brings the panel on screen, or keeps it there.
    virtual void show() = 0;
    // Removes the panel, with or without its fade-out. A fading panel keeps itself alive until it is gone.
    virtual void dismiss(bool animated) = 0;
    // Redraws the same panel with a new presentation of the same screen, then shows it.
    virtual void update(const AppFinderOverlayPresentation& presentation) = 0;
};

// Makes one panel per presentation.
class AppFinderOverlayWindowBuilding {
public:
    virtual ~AppFinderOverlayWindowBuilding() = default;
    virtual std::shared_ptr<AppFinderOverlayWindowPresenting> makeWindow(
        const AppFinderOverlayPresentation& presentation)
        = 0;
};

}  // namespace lumaro
