/*
 * Turns requests for the pointer ring, the screen badges and the move status card into lists of
 * presentations, which all go through present(). That function replaces the panels in m_windows
 * and starts one dismissal timer for the whole set. Data is pulled from the provider functions at
 * request time, so each overlay reflects the displays, appearance and pointer of that moment. An
 * empty list is a valid request: it clears the screen and starts no timer.
 */
#include "Services/Overlays/OverlayWindowController.h"

#include <algorithm>
#include <limits>

namespace lumaro {

namespace {

// Points from the display's top-left corner, the way the panel measures.
Point localPosition(Point point, const Rect& frame)
{
    // Desktop y grows upwards while the panel measures downwards, so y is taken from the top edge:
    // in a frame from (0, 0) to (1920, 1080), the point (100, 1000) becomes (100, 80).
    return {point.x - frame.minX(), frame.maxY() - point.y};
}

}  // namespace

OverlayWindowController::OverlayWindowController(DisplaysProvider displaysProvider,
    DisplaysProvider managedDisplaysProvider, std::function<AppearanceMode()> appearanceProvider,
    std::function<Point()> cursorLocationProvider, std::unique_ptr<OverlayWindowBuilding> windowFactory,
    std::chrono::milliseconds autoDismissDelay, Scheduler& scheduler)
    : m_displaysProvider(std::move(displaysProvider))
    , m_managedDisplaysProvider(std::move(managedDisplaysProvider))
    , m_appearanceProvider(std::move(appearanceProvider))
    , m_cursorLocationProvider(std::move(cursorLocationProvider))
    , m_windowFactory(std::move(windowFactory))
    , m_autoDismissDelay(autoDismissDelay)
    , m_scheduler(scheduler)
{
}

void OverlayWindowController::findCursor(Point point)
{
    const AppearanceMode appearance = m_appearanceProvider();
    const std::optional<DisplayInfo> display = displayContaining(m_displaysProvider(), point);
    if (!display) {
        // A point on no display still closes the previous overlay, so no outdated ring or badge
        // stays up.
        present({});
        return;
    }
    present({{display->displayID, display->frame, appearance, localPosition(point, display->frame),
        CursorLocatorContent {}}});
}

void OverlayWindowController::findCursor()
{
    findCursor(m_cursorLocationProvider());
}

void OverlayWindowController::show()
{
    const AppearanceMode appearance = m_appearanceProvider();
    const Point pointer = m_cursorLocationProvider();
    std::vector<DisplayInfo> displays = m_managedDisplaysProvider();
    std::stable_sort(displays.begin(), displays.end(), [](const DisplayInfo& a, const DisplayInfo& b) {
        // Displays without a number compare as the largest int and sort to the end; the loop below
        // then skips them.
        const int none = std::numeric_limits<int>::max();
        return a.assignedIndex.value_or(none) < b.assignedIndex.value_or(none);
    });

    std::vector<OverlayPresentation> presentations;
    for (const DisplayInfo& display : displays) {
        if (!display.assignedIndex)
            continue;
        std::optional<Point> cursorPosition;
        // The position is set only on the display under the pointer; badges on the others carry
        // none.
        if (display.frame.contains(pointer))
            cursorPosition = localPosition(pointer, display.frame);
        presentations.push_back({display.displayID, display.frame, appearance, cursorPosition,
            ScreenIdentityContent {*display.assignedIndex, display.customName.value_or(display.systemName),
                OverlayPresentation::resolution(display)}});
    }
    present(presentations);
}

void OverlayWindowController::showWindowMoveFeedback(
    const ActiveWindowMoveResult& result, const std::optional<DisplayInfo>& display, bool isEnabled)
{
    const auto placement = result.placement.kind();
    // Returning before present() leaves both the current panels and their running timer untouched.
    if (!isEnabled || placement == ActiveWindowMovePlacement::Kind::maximize
        || placement == ActiveWindowMovePlacement::Kind::minimize)
        return;

    const auto outcome = result.outcome.kind();
    std::optional<Point> focusPoint;
    // A moved outcome must carry a focus, since it is dereferenced without a check; for other
    // outcomes focusPoint stays empty.
    if (outcome == ActiveWindowMoveOutcome::Kind::moved)
        focusPoint = result.outcome.focus()->cursorPoint;

    std::optional<DisplayInfo> cardDisplay = display;
    // Without a given display, the card goes where the moved window's cursor point lies, or where
    // the pointer is when nothing moved.
    if (!cardDisplay)
        cardDisplay
            = displayContaining(m_displaysProvider(), focusPoint ? *focusPoint : m_cursorLocationProvider());
    if (!cardDisplay) {
        present({});
        return;
    }

    const AppearanceMode appearance = m_appearanceProvider();
    const bool isSuccess = outcome == ActiveWindowMoveOutcome::Kind::moved
        || outcome == ActiveWindowMoveOutcome::Kind::minimized;
    std::optional<Point> cursorPosition;
    // The caller's display need not contain the focus point; in that case the card is shown
    // without a cursor position.
    if (focusPoint && cardDisplay->frame.contains(*focusPoint))
        cursorPosition = localPosition(*focusPoint, cardDisplay->frame);
    present({{cardDisplay->displayID, cardDisplay->frame, appearance, cursorPosition,
        WindowMoveStatusContent {result.feedbackMessage(), isSuccess}}});
}

void OverlayWindowController::present(const std::vector<OverlayPresentation>& presentations)
{
    // The old timer goes first, otherwise it could fade out the new panels early: with a 2000 ms
    // delay and a second request after 1500 ms, they would vanish after 500 ms.
    m_dismissal.reset();
    // The previous panels are let go of before the new ones are made, so a factory can reuse them.
    for (const auto& window : std::exchange(m_windows, {}))
        window->dismiss(false);

    for (const OverlayPresentation& presentation : presentations)
        m_windows.push_back(m_windowFactory->makeWindow(presentation));
    // Showing starts only after every panel has been made, so a set of badges appears together.
    for (const auto& window : m_windows)
        window->show();

    // Destroying the controller destroys the handle, which cancels the dismissal with it.
    if (!m_windows.empty())
        m_dismissal = m_scheduler.schedule(m_autoDismissDelay, [this] { dismissAll(); });
}

void OverlayWindowController::dismissAll()
{
    m_dismissal.reset();
    // The list is emptied before any panel is told to fade, so a later present() cannot close
    // fading panels abruptly. The local copy keeps them alive during the calls.
    const auto fading = std::exchange(m_windows, {});
    for (const auto& window : fading)
        window->dismiss(true);
}

}  // namespace lumaro
