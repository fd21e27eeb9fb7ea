#pragma once

#include "Models/AppearanceMode.h"
#include "Services/Overlays/OverlayWindowBuilding.h"
#include "Services/Overlays/PanelEnvironment.h"
#include "Services/Timing/AnimationClock.h"

#include <functional>
#include <memory>

namespace lumaro {

// Makes an OverlayPanel per presentation, reading at that moment whether a compositor runs, whether
// motion is reduced and, for the system appearance, the desktop's colour scheme.
class QtOverlayWindowFactory final : public OverlayWindowBuilding {
public:
    QtOverlayWindowFactory(
        PanelEnvironment environment, std::function<std::unique_ptr<AnimationClock>()> makeClock);

    std::shared_ptr<OverlayWindowPresenting> makeWindow(const OverlayPresentation& presentation) override;

private:
    PanelEnvironment m_environment;
    std::function<std::unique_ptr<AnimationClock>()> m_makeClock;
};

}  // namespace lumaro
