#pragma once

#include "Models/AppCandidate.h"
#include "Models/AppFinderOverlayPresentation.h"
#include "Models/AppearanceMode.h"
#include "Models/Geometry.h"
#include "Services/AppFinder/AppFinderOverlayWindowBuilding.h"
#include "Services/Timing/Scheduler.h"

#include <QChar>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumaro {

// Shows the App Finder's candidate card on every connected screen. While the letter, the candidates and
// the screens stay the same it redraws its panels in place; otherwise it closes them at once and makes
// one per screen. The panels fade out by themselves after the auto-dismiss delay from the latest show.
class AppFinderOverlayWindowController {
public:
    using ScreenFramesProvider = std::function<std::vector<Rect>()>;

    // The most rows a card shows; longer lists show a window around the current choice.
    static constexpr int maximumRows = 8;

    AppFinderOverlayWindowController(std::function<AppearanceMode()> appearanceProvider,
        ScreenFramesProvider screenFramesProvider,
        std::unique_ptr<AppFinderOverlayWindowBuilding> windowFactory,
        std::chrono::milliseconds autoDismissDelay, Scheduler& scheduler);
    ~AppFinderOverlayWindowController();

    AppFinderOverlayWindowController(const AppFinderOverlayWindowController&) = delete;
    AppFinderOverlayWindowController& operator=(const AppFinderOverlayWindowController&) = delete;

    // Shows the letter and the candidates in row order with the current choice highlighted; closes the
    // overlay instead when no candidate has the selected identifier or there is no screen.
    void show(QChar initial, const std::vector<AppCandidate>& candidates, const QString& selectedCandidateID);
    // Closes every panel, with or without the fade.
    void dismiss(bool animated);

    // The rows a card shows: all candidates up to eight, else the eight from
    // min(n - 8, max(0, selected - 3)), so the choice stays in the fourth row while the list can scroll.
    static std::vector<AppFinderOverlayCandidate> rows(
        const std::vector<AppCandidate>& candidates, const QString& selectedCandidateID);

private:
    std::function<AppearanceMode()> m_appearanceProvider;
    ScreenFramesProvider m_screenFramesProvider;
    std::unique_ptr<AppFinderOverlayWindowBuilding> m_windowFactory;
    std::chrono::milliseconds m_autoDismissDelay;
    Scheduler& m_scheduler;

    std::vector<std::shared_ptr<AppFinderOverlayWindowPresenting>> m_activeWindows;
    std::unique_ptr<ScheduledAction> m_dismissTask;
    std::optional<QChar> m_activeInitial;
    std::vector<QString> m_activeCandidateIdentifiers;
    std::vector<Rect> m_activeScreenFrames;
};

}  // namespace lumaro
