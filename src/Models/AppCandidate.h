#pragma once

#include "Models/Geometry.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace lumaro {

// One running application the App Finder can activate.
struct AppCandidate {
    QString appName;
    QString bundleIdentifier;
    std::int32_t processIdentifier = 0;
    // Frame of its first qualifying on-screen window (global desktop coordinates); none without one.
    std::optional<Rect> visibleWindowFrame;
    bool isFrontmost = false;
    // Position of that window in the front-to-back on-screen window list.
    int windowOrder = 0;
    // Icon of its desktop entry (a theme name or an absolute path); empty without one.
    QString iconName {};

    // "<bundle identifier>:<process identifier>": stays the same while the process runs, so the
    // App Finder can tell whether the set of candidates changed between two presses.
    QString id() const;

    friend bool operator==(const AppCandidate&, const AppCandidate&) = default;
};

}  // namespace lumaro
