/*
 * Keeps one candidate panel per screen and decides on each show() whether to redraw or replace
 * them. The letter, identifiers and screen frames of the latest show are remembered beside the
 * panels, and a new request is compared with them. dismiss() clears all of this together, so the
 * following show() starts from scratch. A single scheduled close is replaced on every show().
 */
#include "Services/AppFinder/AppFinderOverlayWindowController.h"

#include <algorithm>

namespace lumaro {

AppFinderOverlayWindowController::AppFinderOverlayWindowController(
    std::function<AppearanceMode()> appearanceProvider, ScreenFramesProvider screenFramesProvider,
    std::unique_ptr<AppFinderOverlayWindowBuilding> windowFactory, std::chrono::milliseconds autoDismissDelay,
    Scheduler& scheduler)
    : m_appearanceProvider(std::move(appearanceProvider))
    , m_screenFramesProvider(std::move(screenFramesProvider))
    , m_windowFactory(std::move(windowFactory))
    , m_autoDismissDelay(autoDismissDelay)
    , m_scheduler(scheduler)
{
}

AppFinderOverlayWindowController::~AppFinderOverlayWindowController()
{
    // Cancel the timer before the panels go, so it can never run on a half-destroyed controller.
    m_dismissTask.reset();
    for (const auto& window : m_activeWindows)
        window->dismiss(false);
}

std::vector<AppFinderOverlayCandidate> AppFinderOverlayWindowController::rows(
    const std::vector<AppCandidate>& candidates, const QString& selectedCandidateID)
{
    const int count = static_cast<int>(candidates.size());
    const auto selected = std::ranges::find_if(
        candidates, [&](const AppCandidate& candidate) { return candidate.id() == selectedCandidateID; });
    // Without a match the slice starts at the top and no row is highlighted; show() returns before
    // it gets that far.
    const int selectedIndex
        = selected == candidates.end() ? 0 : static_cast<int>(selected - candidates.begin());
    // With 12 candidates and index 6 selected, first is min(4, 3) = 3 and the card shows indexes 3
    // to 10. With index 11 selected it is min(4, 8) = 4, so the last card is still full.
    const int first
        = count <= maximumRows ? 0 : std::min(count - maximumRows, std::max(0, selectedIndex - 3));
    const int last = std::min(count, first + maximumRows);

    std::vector<AppFinderOverlayCandidate> result;
    for (int index = first; index < last; ++index) {
        const AppCandidate& candidate = candidates[static_cast<std::size_t>(index)];
        const QString id = candidate.id();
        result.push_back({id, candidate.appName, id == selectedCandidateID, candidate.iconName});
    }
    return result;
}

void AppFinderOverlayWindowController::show(
    QChar initial, const std::vector<AppCandidate>& candidates, const QString& selectedCandidateID)
{
    const bool hasSelection = std::ranges::any_of(
        candidates, [&](const AppCandidate& candidate) { return candidate.id() == selectedCandidateID; });
    if (!hasSelection) {
        dismiss(true);
        return;
    }

    std::vector<QString> identifiers;
    identifiers.reserve(candidates.size());
    for (const AppCandidate& candidate : candidates)
        identifiers.push_back(candidate.id());

    // The screens are read again only when the letter or the list changes, or after a close.
    const bool sameList = m_activeInitial == initial && m_activeCandidateIdentifiers == identifiers;
    const std::vector<Rect> frames
        = sameList && !m_activeScreenFrames.empty() ? m_activeScreenFrames : m_screenFramesProvider();
    if (frames.empty()) {
        dismiss(true);
        return;
    }

    const AppearanceMode appearance = m_appearanceProvider();
    const std::vector<AppFinderOverlayCandidate> cardRows = rows(candidates, selectedCandidateID);
    std::vector<AppFinderOverlayPresentation> presentations;
    presentations.reserve(frames.size());
    for (const Rect& frame : frames)
        presentations.push_back({initial, cardRows, frame, appearance});

    // The pending close belongs to the previous show, so it is cancelled before the panels are
    // touched.
    m_dismissTask.reset();
    // Panels are matched to presentations by position, so the frames must be equal and in the same
    // order before a panel may be redrawn for its screen.
    if (sameList && m_activeScreenFrames == frames && m_activeWindows.size() == presentations.size()) {
        for (std::size_t index = 0; index < presentations.size(); ++index)
            m_activeWindows[index]->update(presentations[index]);
    } else {
        // The old panels go without a fade, so they do not overlap the new ones on the same
        // screens.
        const auto previous = std::exchange(m_activeWindows, {});
        for (const auto& window : previous)
            window->dismiss(false);
        for (const AppFinderOverlayPresentation& presentation : presentations)
            m_activeWindows.push_back(m_windowFactory->makeWindow(presentation));
    }

    // Recorded only once the panels match the request; the next show() compares against these
    // three values.
    m_activeInitial = initial;
    m_activeCandidateIdentifiers = std::move(identifiers);
    m_activeScreenFrames = frames;

    for (const auto& window : m_activeWindows)
        window->show();

    // Destroying the controller destroys the handle, which cancels the close with it.
    m_dismissTask = m_scheduler.schedule(m_autoDismissDelay, [this] { dismiss(true); });
}

void AppFinderOverlayWindowController::dismiss(bool animated)
{
    m_dismissTask.reset();
    // The member is emptied before the panels are closed, so a second dismiss() finds nothing left
    // to close.
    const auto closing = std::exchange(m_activeWindows, {});
    for (const auto& window : closing)
        window->dismiss(animated);
    // With the letter and list forgotten, the next show() cannot count as the same list, so it
    // reads the screens and makes new panels.
    m_activeInitial.reset();
    m_activeCandidateIdentifiers.clear();
    m_activeScreenFrames.clear();
}

}  // namespace lumaro
