#pragma once

// What every panel of the program (overlays, the permission prompt) reads of the desktop; each
// closure is read as a panel is made or shown.

#include "Models/ColorScheme.h"
#include "Models/Geometry.h"
#include "Platform/Localizer.h"

#include <QRect>

#include <functional>
#include <optional>

namespace lumaro {

struct PanelEnvironment {
    // Panels follow the system's language; the localizer outlives every factory and panel.
    const Localizer& localizer;
    // Root-window pixels of a desktop rectangle; none while the main display has no height.
    std::function<std::optional<QRect>(const Rect&)> rootGeometry;
    std::function<bool()> isCompositing;
    std::function<bool()> reducesMotion;
    // The desktop's colour scheme, for the system appearance.
    std::function<ColorScheme()> systemColorScheme;
};

}  // namespace lumaro
