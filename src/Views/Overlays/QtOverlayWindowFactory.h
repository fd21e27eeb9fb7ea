#pragma once

#include "Models/AppearanceMode.h"
#include "Services/Overlays/OverlayWindowBuilding.h"
#include "Services/Timing/AnimationClock.h"
#include "Views/Overlays/PanelEnvironment.h"

#include <functional>
#include <memory>

namespace lumaro {

// Makes an OverlayPanel per presentation, reading at that moment whether a compositor runs, whether
// motion is reduced and, for the system appearance, the desktop's colour scheme. Panels that no request
// holds any longer are kept off screen and filled again for the next request on the same display, so a
// request maps windows that already exist instead of making them.
class QtOverlayWindowFactory final : public OverlayWindowBuilding {
public:
    QtOverlayWindowFactory(
        PanelEnvironment environment, std::function<std::unique_ptr<AnimationClock>()> makeClock);
    ~QtOverlayWindowFactory() override;

    std::shared_ptr<OverlayWindowPresenting> makeWindow(const OverlayPresentation& presentation) override;

private:
    class ReadyPanels;
    class LentPanel;

    PanelEnvironment m_environment;
    std::function<std::unique_ptr<AnimationClock>()> m_makeClock;
    // Shared with the panels lent out, which may outlive the factory while they fade.
    std::shared_ptr<ReadyPanels> m_readyPanels;
};

}  // namespace lumaro
