#pragma once

#include "Models/ActiveWindowMoveResult.h"
#include "Models/AppearanceMode.h"
#include "Models/DisplayInfo.h"
#include "Models/Geometry.h"
#include "Models/OverlayPresentation.h"
#include "Services/Overlays/OverlayWindowBuilding.h"
#include "Services/Timing/Scheduler.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumaro {

// Shows the screen badges, the pulsing pointer ring and the status card of window commands, one request
// at a time: each request closes the panels of the previous one at once, and its own panels fade out by
// themselves after the auto-dismiss delay.
class OverlayWindowController {
public:
    using DisplaysProvider = std::function<std::vector<DisplayInfo>()>;

    OverlayWindowController(DisplaysProvider displaysProvider, DisplaysProvider managedDisplaysProvider,
        std::function<AppearanceMode()> appearanceProvider, std::function<Point()> cursorLocationProvider,
        std::unique_ptr<OverlayWindowBuilding> windowFactory, std::chrono::milliseconds autoDismissDelay,
        Scheduler& scheduler);

    OverlayWindowController(const OverlayWindowController&) = delete;
    OverlayWindowController& operator=(const OverlayWindowController&) = delete;

    // The ring alone at a desktop point, on whichever connected display contains it.
    void findCursor(Point point);
    // The ring at the current pointer location.
    void findCursor();
    // A badge on every managed, numbered display.
    void show();
    // The status card of a move to a screen or a tile; maximize, minimize and disabled feedback show
    // nothing and leave the current overlay as it is.
    void showWindowMoveFeedback(
        const ActiveWindowMoveResult& result, const std::optional<DisplayInfo>& display, bool isEnabled);

private:
    void present(const std::vector<OverlayPresentation>& presentations);
    void dismissAll();

    DisplaysProvider m_displaysProvider;
    DisplaysProvider m_managedDisplaysProvider;
    std::function<AppearanceMode()> m_appearanceProvider;
    std::function<Point()> m_cursorLocationProvider;
    std::unique_ptr<OverlayWindowBuilding> m_windowFactory;
    std::chrono::milliseconds m_autoDismissDelay;
    Scheduler& m_scheduler;
    std::vector<std::shared_ptr<OverlayWindowPresenting>> m_windows;
    std::unique_ptr<ScheduledAction> m_dismissal;
};

}  // namespace lumaro
