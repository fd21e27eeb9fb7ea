#pragma once

// Seam: the App Finder lists the running applications it may offer through this.

#include "Models/AppCandidate.h"

#include <vector>

namespace lumaro {

// The running applications the App Finder may offer, each with the frame of its frontmost visible window.
class AppCandidateProviding {
public:
    virtual ~AppCandidateProviding() = default;

    // Frontmost application first, then applications with a visible window front to back, then the
    // others by name. Empty when the window list or the main display cannot be read. Main thread only.
    virtual std::vector<AppCandidate> candidates() = 0;
};

}  // namespace lumaro
