/*
 * Carries out window commands on the active application and reports their results through
 * publish(). A command takes a new generation, checks permission and application on the calling
 * thread, then leaves the blocking window work to m_moveTask. Commands that depend on where the
 * window is use two tasks, one to read its frame and one to move it. A successful move ends with a
 * focus request and is published only once that has answered. Late answers carry an old generation
 * and are dropped, so a superseded command may end without a result.
 */
#include "Services/WindowControl/ActiveWindowMoveManager.h"

#include "Models/HalfScreenWindowGeometry.h"
#include "Platform/LogCategories.h"
#include "Services/Accessibility/ActiveWindowFocusing.h"
#include "Services/Displays/ScreenManager.h"
#include "Services/WindowControl/AXWindowMoving.h"

#include <QPointer>

#include <algorithm>

namespace lumaro {

using Failure = ActiveWindowMoveFailure;
using MoveOutcome = ActiveWindowMoveOutcome;

// The screen manager, application provider and focus coordinator are held by reference and must
// outlive their use here. The window mover is shared, so a task still running on a worker thread
// keeps it alive. Both functions are called without a check and must not be empty.
ActiveWindowMoveManager::ActiveWindowMoveManager(ScreenManager& screenManager,
    ActiveApplicationProviding& applicationProvider, std::shared_ptr<AXWindowMoving> windowMover,
    ActiveWindowFocusing& focusCoordinator, std::function<bool()> isAuthorized, ResultHandler onResult,
    QObject* parent)
    : QObject(parent)
    , m_screenManager(screenManager)
    , m_applicationProvider(applicationProvider)
    , m_windowMover(std::move(windowMover))
    , m_focusCoordinator(focusCoordinator)
    , m_isAuthorized(std::move(isAuthorized))
    , m_onResult(std::move(onResult))
    , m_log(logCategory::windowControl)
{
}

void ActiveWindowMoveManager::moveActiveWindowToScreen(int screenNumber)
{
    // Taken before the checks, so even a command that is refused below supersedes the one before
    // it.
    const std::int64_t generation = beginRequest();
    const auto placement = ActiveWindowMovePlacement::screen();
    if (!m_isAuthorized())
        return publish(
            screenNumber, std::nullopt, std::nullopt, placement, MoveOutcome::permissionRequired());
    const auto display = m_screenManager.display(screenNumber);
    if (!display)
        return publish(
            screenNumber, std::nullopt, std::nullopt, placement, MoveOutcome::targetDisplayUnavailable());
    const auto application = m_applicationProvider.activeApplication();
    if (!application)
        return publish(screenNumber, std::nullopt, display, placement,
            MoveOutcome::failed(Failure::noActiveApplication));
    runMove({generation, *application, screenNumber, placement}, *display);
}

void ActiveWindowMoveManager::moveActiveWindowToAdjacentScreen(ScreenDirection direction)
{
    const std::int64_t generation = beginRequest();
    // Reported while no target display is known; complete() later takes the index of the display
    // that was used.
    const int index = lowestManagedIndex();
    const auto placement = ActiveWindowMovePlacement::screen();
    if (!m_isAuthorized())
        return publish(index, std::nullopt, std::nullopt, placement, MoveOutcome::permissionRequired());
    if (m_screenManager.managedDisplays().size() < 2)
        return publish(
            index, std::nullopt, std::nullopt, placement, MoveOutcome::adjacentDisplayUnavailable());
    const auto application = m_applicationProvider.activeApplication();
    if (!application)
        return publish(
            index, std::nullopt, std::nullopt, placement, MoveOutcome::failed(Failure::noActiveApplication));
    // The target depends on a frame that is yet to be read, so the choice is passed as a function
    // and made when the frame arrives.
    moveFromCurrentFrame(
        {generation, *application, index, placement},
        [this, direction](const Rect& frame) {
            return adjacentDisplay(frame, direction, m_screenManager.managedDisplays());
        },
        MoveOutcome::adjacentDisplayUnavailable());
}

void ActiveWindowMoveManager::tileActiveWindow(ScreenDirection direction)
{
    changeState(ActiveWindowMovePlacement::tile(direction));
}

void ActiveWindowMoveManager::maximizeActiveWindow()
{
    changeState(ActiveWindowMovePlacement::maximize());
}

void ActiveWindowMoveManager::minimizeActiveWindow()
{
    changeState(ActiveWindowMovePlacement::minimize());
}

void ActiveWindowMoveManager::changeState(ActiveWindowMovePlacement placement)
{
    const std::int64_t generation = beginRequest();
    const int index = lowestManagedIndex();
    if (!m_isAuthorized())
        return publish(index, std::nullopt, std::nullopt, placement, MoveOutcome::permissionRequired());
    const auto application = m_applicationProvider.activeApplication();
    if (!application)
        return publish(
            index, std::nullopt, std::nullopt, placement, MoveOutcome::failed(Failure::noActiveApplication));
    const Request request {generation, *application, index, placement};

    // Tiling and maximizing stay on the display that shows most of the window, so they need its
    // frame first. Minimizing needs no display and reports none.
    if (placement.kind() != ActiveWindowMovePlacement::Kind::minimize) {
        moveFromCurrentFrame(
            request,
            [this](const Rect& frame) {
                return displayContainingMostOf(frame, m_screenManager.managedDisplays());
            },
            MoveOutcome::targetDisplayUnavailable());
        return;
    }
    m_moveTask.start(
        [mover = m_windowMover, processIdentifier = application->processIdentifier](std::stop_token stop) {
            return mover->setActiveWindowMinimized(processIdentifier, true, std::move(stop));
        },
        [this, request](const AXWindowStateResolution& resolution) {
            if (!isCurrent(request.generation))
                return;
            const auto failure = resolution.failure();
            publish(request.reportedIndex, request.application.name, std::nullopt, request.placement,
                failure ? MoveOutcome::failed(*failure) : MoveOutcome::minimized());
        });
}

std::int64_t ActiveWindowMoveManager::beginRequest()
{
    // Raised before the cancellations: if either of them runs a callback at once, that callback
    // already counts as outdated.
    ++m_generation;
    m_moveTask.cancel();
    m_focusCoordinator.cancelCurrent();
    return m_generation;
}

int ActiveWindowMoveManager::lowestManagedIndex() const
{
    const std::vector<int> indices = m_screenManager.managedScreenIndices();
    // front() is the lowest only if the list comes in ascending order; 1 stands in when no screen
    // is managed.
    return indices.empty() ? 1 : indices.front();
}

// First half of a two-step command: the worker reads the frame, then the completion picks the
// display and starts runMove() under the same generation. No frame gives windowFrameUnavailable; a
// frame without a matching display gives the outcome the caller chose.
void ActiveWindowMoveManager::moveFromCurrentFrame(const Request& request,
    std::function<std::optional<DisplayInfo>(const Rect& frame)> targetDisplay,
    ActiveWindowMoveOutcome noTargetOutcome)
{
    m_moveTask.start([mover = m_windowMover, processIdentifier = request.application.processIdentifier](
                         const std::stop_token&) { return mover->activeWindowFrame(processIdentifier); },
        [this, request, targetDisplay = std::move(targetDisplay), noTargetOutcome](
            const std::optional<Rect>& frame) {
            if (!isCurrent(request.generation))
                return;
            if (!frame)
                return publish(request.reportedIndex, request.application.name, std::nullopt,
                    request.placement, MoveOutcome::failed(Failure::windowFrameUnavailable));
            // The displays as they are now, not as they were when the command began.
            const auto display = targetDisplay(*frame);
            if (!display)
                return publish(request.reportedIndex, request.application.name, std::nullopt,
                    request.placement, noTargetOutcome);
            runMove(request, *display);
        });
}

void ActiveWindowMoveManager::runMove(const Request& request, const DisplayInfo& display)
{
    const ActiveWindowMovePlacement placement = request.placement;
    m_moveTask.start(
        [mover = m_windowMover, processIdentifier = request.application.processIdentifier, placement,
            visibleFrame = display.visibleFrame](std::stop_token stop) {
            // A placement with a direction is a tile. What is neither that nor maximize is a move
            // to a screen; minimize never gets here, because changeState() handles it itself.
            if (const auto direction = placement.direction())
                return mover->arrangeActiveWindow(processIdentifier,
                    HalfScreenWindowGeometry::tileFrame(*direction, visibleFrame), *direction,
                    std::move(stop));
            if (placement.kind() == ActiveWindowMovePlacement::Kind::maximize)
                return mover->fillActiveWindow(processIdentifier, visibleFrame, std::move(stop));
            return mover->moveActiveWindow(processIdentifier, visibleFrame, std::move(stop));
        },
        [this, request, display](const AXWindowMoveResolution& resolution) {
            if (isCurrent(request.generation))
                complete(resolution, request, display);
        });
}

void ActiveWindowMoveManager::complete(
    const AXWindowMoveResolution& resolution, const Request& request, const DisplayInfo& display)
{
    // Moving from screen 1 to screen 2 reports 2 here, though the request for an adjacent screen
    // carried the lowest index, 1.
    const int index = display.assignedIndex.value_or(1);
    if (const auto failure = resolution.failure())
        return publish(
            index, request.application.name, display, request.placement, MoveOutcome::failed(*failure));

    const ActiveWindowTarget target = *resolution.target();
    const ActiveWindowFocusRequest focusRequest {ActiveWindowFocusTrigger::windowMove,
        target.processIdentifier, target.frame, display.frame, display.visibleFrame, std::nullopt};
    // The coordinator may outlive the manager.
    m_focusCoordinator.focus(
        focusRequest, [self = QPointer(this), request, display, index](const ActiveWindowFocusResult& focus) {
            // Whatever the focus attempt gave, the outcome is moved and carries that result.
            if (self && self->isCurrent(request.generation))
                self->publish(
                    index, request.application.name, display, request.placement, MoveOutcome::moved(focus));
        });
}

void ActiveWindowMoveManager::publish(int index, const std::optional<QString>& applicationName,
    const std::optional<DisplayInfo>& display, ActiveWindowMovePlacement placement,
    const ActiveWindowMoveOutcome& outcome)
{
    m_lastResult = ActiveWindowMoveResult {index, applicationName, placement, outcome};
    // A copy, because a slot of the signal may start another command that publishes at once and
    // overwrites m_lastResult; the handler below still gets this result.
    const ActiveWindowMoveResult result = *m_lastResult;
    emit lastResultChanged(result);
    qCDebug(m_log, "Window control result: %s", qUtf8Printable(result.feedbackMessage()));
    m_onResult(result, display);
}

// Scores each display by the area of its visible frame that the window covers. With 600 by 800 on
// one and 400 by 800 on another, 480000 beats 320000.
std::optional<DisplayInfo> ActiveWindowMoveManager::displayContainingMostOf(
    const Rect& frame, const std::vector<DisplayInfo>& managedDisplays)
{
    if (managedDisplays.empty())
        return std::nullopt;
    auto best = managedDisplays.begin();
    double bestScore = frame.intersectionArea(best->visibleFrame);
    for (auto display = std::next(best); display != managedDisplays.end(); ++display) {
        const double score = frame.intersectionArea(display->visibleFrame);
        // Strictly greater, so on a tie the display earlier in the list stays.
        if (score > bestScore) {
            best = display;
            bestScore = score;
        }
    }
    // A window that overlaps no visible frame belongs to no display, rather than to the first one
    // by default.
    if (!(bestScore > 0))
        return std::nullopt;
    return *best;
}

// Steps through the list in its own order and wraps at the ends; where the displays lie on the
// desktop plays no part in the step.
std::optional<DisplayInfo> ActiveWindowMoveManager::adjacentDisplay(
    const Rect& frame, ScreenDirection direction, const std::vector<DisplayInfo>& managedDisplays)
{
    if (managedDisplays.size() < 2)
        return std::nullopt;
    const auto current = displayContainingMostOf(frame, managedDisplays);
    if (!current)
        return std::nullopt;
    const auto position = std::find_if(managedDisplays.begin(), managedDisplays.end(),
        [&current](const DisplayInfo& display) { return display.displayID == current->displayID; });
    const auto count = std::ptrdiff_t(managedDisplays.size());
    const std::ptrdiff_t step = isForwardCycle(direction) ? 1 : -1;
    // count is added because % keeps the sign of a negative number: backwards from position 0 of
    // 3, (0 - 1 + 3) % 3 is 2, the last; forwards from 2, (2 + 1 + 3) % 3 is 0.
    return managedDisplays[std::size_t((position - managedDisplays.begin() + step + count) % count)];
}

}  // namespace lumaro
