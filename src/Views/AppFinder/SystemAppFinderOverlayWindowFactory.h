#pragma once

#include "Services/AppFinder/AppFinderOverlayWindowBuilding.h"
#include "Views/Overlays/QtOverlayWindowFactory.h"

namespace lumaro {

class Localizer;

// Makes an AppFinderOverlayPanel per presentation with the screen overlays' environment, read at that
// moment: where the screen lies on the root window, whether a compositor runs, whether motion is reduced
// and the desktop's colour scheme. A screen that has no place on the root window gets a panel that never
// shows.
class SystemAppFinderOverlayWindowFactory final : public AppFinderOverlayWindowBuilding {
public:
    // The localizer follows the system's language and must outlive the factory.
    SystemAppFinderOverlayWindowFactory(
        const Localizer& localizer, QtOverlayWindowFactory::Environment environment);

    std::shared_ptr<AppFinderOverlayWindowPresenting> makeWindow(
        const AppFinderOverlayPresentation& presentation) override;

private:
    const Localizer& m_localizer;
    QtOverlayWindowFactory::Environment m_environment;
};

}  // namespace lumaro
