#pragma once

#include "Models/AppearanceMode.h"
#include "Models/Geometry.h"
#include "Services/Overlays/OverlayWindowBuilding.h"
#include "Services/Timing/AnimationClock.h"

#include <QRect>

#include <functional>
#include <memory>
#include <optional>

namespace lumaro {

class Localizer;

// Makes an OverlayPanel per presentation, reading at that moment whether a compositor runs, whether
// motion is reduced and, for the system appearance, the desktop's colour scheme.
class QtOverlayWindowFactory final : public OverlayWindowBuilding {
public:
    struct Environment {
        // Root-window pixels of a desktop rectangle; none while the main display has no height.
        std::function<std::optional<QRect>(const Rect&)> rootGeometry;
        std::function<bool()> isCompositing;
        std::function<bool()> reducesMotion;
        std::function<ColorScheme()> systemColorScheme;
        std::function<std::unique_ptr<AnimationClock>()> makeClock;
    };

    // The localizer follows the system's language and must outlive the factory.
    QtOverlayWindowFactory(const Localizer& localizer, Environment environment);

    std::shared_ptr<OverlayWindowPresenting> makeWindow(const OverlayPresentation& presentation) override;

private:
    const Localizer& m_localizer;
    Environment m_environment;
};

}  // namespace lumaro
