#pragma once

#include "Services/AppFinder/AppFinderOverlayWindowBuilding.h"
#include "Services/Timing/AnimationClock.h"
#include "Views/Overlays/PanelEnvironment.h"

#include <functional>
#include <memory>

namespace lumaro {

// Makes an AppFinderOverlayPanel per presentation with the screen overlays' environment, read at that
// moment: where the screen lies on the root window, whether a compositor runs, whether motion is reduced
// and the desktop's colour scheme. A screen that has no place on the root window gets a panel that never
// shows.
class SystemAppFinderOverlayWindowFactory final : public AppFinderOverlayWindowBuilding {
public:
    SystemAppFinderOverlayWindowFactory(
        PanelEnvironment environment, std::function<std::unique_ptr<AnimationClock>()> makeClock);

    std::shared_ptr<AppFinderOverlayWindowPresenting> makeWindow(
        const AppFinderOverlayPresentation& presentation) override;

private:
    PanelEnvironment m_environment;
    std::function<std::unique_ptr<AnimationClock>()> m_makeClock;
};

}  // namespace lumaro
