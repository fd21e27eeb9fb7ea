/*
 * Resolves a jump request to one display, moves the pointer there and publishes what happened. The
 * public jumps differ only in how they find the display and then meet in moveTo, which chooses
 * between focusing the frontmost window and warping to the centre. A focus jump ends
 * asynchronously: it publishes an interim outcome first, and its completion publishes the final
 * one or falls back to the centre. Each path ends in publish, which keeps the latest outcome and
 * signals it.
 */
#include "Services/Displays/CursorMover.h"

#include "Services/Accessibility/ActiveWindowFocusing.h"
#include "Services/Displays/ScreenManager.h"

#include <QPointer>

#include <algorithm>
#include <limits>

namespace lumaro {

namespace {

// Compares strictly, so a centre level with the origin is on neither side. Desktop y grows
// upwards: from y 540, a centre at y 1620 is up.
bool liesOnSide(Point point, Point origin, ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::left: return point.x < origin.x;
    case ScreenDirection::right: return point.x > origin.x;
    case ScreenDirection::up: return point.y > origin.y;
    case ScreenDirection::down: return point.y < origin.y;
    }
    return false;
}

// The square root is left out because distances are only compared with each other.
double squaredDistance(Point first, Point second)
{
    const double dx = first.x - second.x;
    const double dy = first.y - second.y;
    return dx * dx + dy * dy;
}

// A display without a number ranks behind every numbered one in a tie.
int numberForTies(const DisplayInfo& display)
{
    return display.assignedIndex.value_or(std::numeric_limits<int>::max());
}

}  // namespace

// The four callbacks are called without a check, so each must be callable. Only the focus
// coordinator may be null.
CursorMover::CursorMover(ScreenManager& screenManager, CursorControlling& cursorController,
    WindowLocating& windowLocator, ActiveWindowFocusing* activeWindowFocusCoordinator,
    std::function<bool()> canUseActiveWindowFocus, std::function<void()> onAccessibilityPermissionRequired,
    std::function<void(Point)> onSuccessfulMove, std::function<void()> onDirectionalBoundary, QObject* parent)
    : QObject(parent)
    , m_screenManager(screenManager)
    , m_cursorController(cursorController)
    , m_windowLocator(windowLocator)
    , m_activeWindowFocusCoordinator(activeWindowFocusCoordinator)
    , m_canUseActiveWindowFocus(std::move(canUseActiveWindowFocus))
    , m_onAccessibilityPermissionRequired(std::move(onAccessibilityPermissionRequired))
    , m_onSuccessfulMove(std::move(onSuccessfulMove))
    , m_onDirectionalBoundary(std::move(onDirectionalBoundary))
{
}

CursorMoveResult CursorMover::moveToScreen(int assignedIndex)
{
    const auto display = m_screenManager.display(assignedIndex);
    if (!display)
        return publish(cursor_move::ScreenUnavailable {assignedIndex});
    return moveTo(*display);
}

CursorMoveResult CursorMover::moveToDisplay(const QString& id)
{
    // This searches all connected displays, so one without a screen number can be reached by its
    // identifier, unlike through moveToScreen.
    const auto& displays = m_screenManager.displays();
    const auto display = std::find_if(
        displays.begin(), displays.end(), [&id](const DisplayInfo& display) { return display.id() == id; });
    if (display == displays.end())
        return publish(cursor_move::DisplayUnavailable {id});
    return moveTo(*display);
}

CursorMoveResult CursorMover::moveToDirectionalScreen(ScreenDirection direction)
{
    const std::vector<DisplayInfo> managed = m_screenManager.managedDisplays();
    // With fewer than two managed displays this ends before the pointer is read, and it counts as
    // a boundary just like a missing target further down.
    if (managed.size() < 2) {
        m_onDirectionalBoundary();
        return publish(cursor_move::SingleManagedDisplay {});
    }
    // The pointer may be on a display that is not managed; its centre still serves as the origin,
    // although only managed displays can be targets. An unreadable location lies on no display and
    // ends the jump without the boundary callback.
    const auto current = displayUnderPointer();
    if (!current)
        return publish(cursor_move::CurrentDisplayUnavailable {});
    const auto target = directionalTarget(*current, direction, managed);
    if (!target) {
        m_onDirectionalBoundary();
        return publish(cursor_move::NoDirectionalTarget {direction});
    }
    return moveTo(*target);
}

bool CursorMover::canMoveToScreen(int assignedIndex) const
{
    return m_screenManager.display(assignedIndex).has_value();
}

bool CursorMover::canMoveIn(ScreenDirection direction) const
{
    const std::vector<DisplayInfo> managed = m_screenManager.managedDisplays();
    if (managed.size() < 2)
        return false;
    const auto current = displayUnderPointer();
    return current && directionalTarget(*current, direction, managed);
}

// Only the chosen side and the straight distance count, not alignment. Going right from (960,
// 540), a centre at (2400, 1500) gives 1440² + 960² = 2995200 and beats one at (2880, 540) with
// 1920² = 3686400.
std::optional<DisplayInfo> CursorMover::directionalTarget(
    const DisplayInfo& current, ScreenDirection direction, const std::vector<DisplayInfo>& candidates)
{
    const Point origin = current.frame.center();
    std::optional<DisplayInfo> best;
    double bestDistance = 0;
    for (const DisplayInfo& candidate : candidates) {
        const Point centre = candidate.frame.center();
        if (candidate.displayID == current.displayID || !liesOnSide(centre, origin, direction))
            continue;
        const double distance = squaredDistance(centre, origin);
        // Reading best is sound here: a candidate strictly to one side has a distance above zero,
        // so it cannot equal the initial 0 while best is still empty. At equal distances number 2
        // replaces number 3, while an unnumbered candidate never replaces an earlier one.
        const bool winsTie = distance == bestDistance && candidate.assignedIndex
            && *candidate.assignedIndex < numberForTies(*best);
        if (!best || distance < bestDistance || winsTie) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<DisplayInfo> CursorMover::displayUnderPointer() const
{
    return displayContaining(m_screenManager.displays(), m_cursorController.location());
}

CursorMoveResult CursorMover::moveTo(const DisplayInfo& display)
{
    // Without permission the jump stops and the pointer stays where it is. With permission, a
    // missing coordinator or a display without a frontmost window falls through to the centre.
    if (m_screenManager.effectiveJumpPoint(display) == JumpPoint::activeWindowFocus) {
        if (!m_canUseActiveWindowFocus()) {
            cancelRunningFocus();
            m_onAccessibilityPermissionRequired();
            return publish(cursor_move::PermissionRequired {display.displayID});
        }
        if (m_activeWindowFocusCoordinator) {
            if (const auto window = m_windowLocator.frontmostWindow(display))
                return focusWindow(display, *window);
        }
    }
    cancelRunningFocus();
    return moveToScreenCenter(display);
}

CursorMoveResult CursorMover::focusWindow(const DisplayInfo& display, const ActiveWindowTarget& window)
{
    // Published before the focus starts, because the completion may run inside the focus call;
    // publishing afterwards would overwrite the final outcome with this interim one.
    const cursor_move::Focusing focusing {display.displayID, display.assignedIndex};
    publish(focusing);
    const ActiveWindowFocusRequest request {ActiveWindowFocusTrigger::screenJump, window.processIdentifier,
        window.frame, display.frame, display.visibleFrame, display.frame.center()};
    // The completion can outlive this object, so it holds a guarded pointer and its own copy of
    // the display.
    m_activeWindowFocusCoordinator->focus(
        request, [mover = QPointer(this), display](const ActiveWindowFocusResult& result) {
            if (mover)
                mover->finishFocus(display, result);
        });
    // The completion may already have run and published its own outcome.
    return focusing;
}

// Both a reported move and its point are needed to count as success. Otherwise the jump still ends
// at the display's centre, with the outcome of that warp.
void CursorMover::finishFocus(const DisplayInfo& display, const ActiveWindowFocusResult& result)
{
    // After a move of its own the coordinator has already shown the ring.
    if (result.cursorMoved && result.cursorPoint)
        publish(cursor_move::Moved {display.displayID, display.assignedIndex, *result.cursorPoint});
    else
        moveToScreenCenter(display);
}

CursorMoveResult CursorMover::moveToScreenCenter(const DisplayInfo& display)
{
    const Point centre = display.frame.center();
    // The success callback runs only once the controller confirms the arrival; a failed warp
    // publishes its outcome without it.
    if (!m_cursorController.warp(centre))
        return publish(cursor_move::MovementFailed {display.displayID});
    m_onSuccessfulMove(centre);
    return publish(cursor_move::Moved {display.displayID, display.assignedIndex, centre});
}

// An older focus return must not move the pointer after this jump.
void CursorMover::cancelRunningFocus()
{
    if (m_activeWindowFocusCoordinator)
        m_activeWindowFocusCoordinator->cancelCurrent();
}

CursorMoveResult CursorMover::publish(const CursorMoveResult& result)
{
    // Stored before the signal, so a slot that reads lastResult sees the outcome it is being told
    // about.
    m_lastResult = result;
    emit lastResultChanged(result);
    return result;
}

}  // namespace lumaro
