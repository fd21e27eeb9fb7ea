/*
 * Places, fills, tiles or minimizes the first candidate window of a process, reads the outcome
 * back and undoes a placement that fails. The three placement calls meet in moveSynchronously,
 * which makes its refusals first, then runs writeFirst, writeSecondPass when a resize is needed,
 * and verifiedFrame, whose accepted frame becomes the result. A deadline taken before the window
 * system is opened and a stop token reach these steps through an Operation. Frames have y growing
 * upwards, so a window's top-left corner lies at minX and maxY. Minimizing takes a shorter path of
 * its own, without an undo.
 */
#include "Services/WindowControl/SystemAXWindowMover.h"

#include "Models/ActiveWindowFocusGeometry.h"
#include "Models/FillScreenWindowGeometry.h"
#include "Models/HalfScreenWindowGeometry.h"
#include "Services/WindowControl/SystemAXWindowResolver.h"

#include <cmath>

namespace lumaro {

namespace {

using Failure = ActiveWindowMoveFailure;

// A size change smaller than this needs no resize; sizes this close count as settled.
constexpr double resizeTolerance = 0.5;
constexpr int tileSettleReads = 3;
constexpr double tileSettleInterval = 0.01;
constexpr double displaySecondPassDelay = 0.02;
constexpr int fillAttempts = 6;
// An attempt waits twice, so about 0.3 s when no frame change is reported. Six such attempts would
// need 1.8 s, so the default operation deadline of 1.5 s ends the loop before the count does.
constexpr double fillWriteDelay = 0.15;
constexpr double exactTolerance = 2;
constexpr double nearTolerance = 64;
constexpr double nearAreaShare = 0.9;
constexpr int verificationReads = 8;
constexpr double verificationInterval = 0.02;
constexpr int minimizeReads = 5;
constexpr double minimizeInterval = 0.02;

// Inclusive: with a tolerance of 2, an edge at 102 matches one at 100 and an edge at 102.5 does
// not.
bool within(double value, double reference, double tolerance)
{
    return std::abs(value - reference) <= tolerance;
}

Size sizeOf(const Rect& rect)
{
    return {rect.width(), rect.height()};
}

// The top edge is maxY: a frame with minY 200 and height 600 gives y 800.
Point topLeftOf(const Rect& rect)
{
    return {rect.minX(), rect.maxY()};
}

// Left and bottom edges and the size within the tolerance.
bool matchesClosely(const Rect& frame, const Rect& reference)
{
    return within(frame.minX(), reference.minX(), exactTolerance)
        && within(frame.minY(), reference.minY(), exactTolerance)
        && within(frame.width(), reference.width(), exactTolerance)
        && within(frame.height(), reference.height(), exactTolerance);
}

// Close enough to the maximize frame that the window may be settling into it.
bool isNearFill(const Rect& frame, const Rect& target)
{
    if (matchesClosely(frame, target))
        return true;
    // The area check needs a target with an area, since any frame would reach 0.9 of nothing. For
    // a target of 1920 by 1040, a frame of 1900 by 1000 inside it shares 95 percent and passes if
    // no edge is more than 64 off. A frame of 1920 by 960 on the same bottom edge shares 92
    // percent but fails, because its top edge is 80 off.
    return target.area() > 0 && frame.intersectionArea(target) >= nearAreaShare * target.area()
        && within(frame.minX(), target.minX(), nearTolerance)
        && within(frame.maxX(), target.maxX(), nearTolerance)
        && within(frame.minY(), target.minY(), nearTolerance)
        && within(frame.maxY(), target.maxY(), nearTolerance);
}

}  // namespace

// One operation's window system, cancellation and deadline.
class SystemAXWindowMover::Operation {
public:
    // Holds the window system and the clock by reference, so the caller must keep both alive for
    // as long as the operation is used.
    Operation(WindowSystem& windows, Clock& clock, std::stop_token stop, Clock::TimePoint deadline)
        : windows(windows)
        , m_clock(clock)
        , m_stop(std::move(stop))
        , m_deadline(deadline)
    {
    }

    bool isCancelled() const { return m_stop.stop_requested(); }
    // Cancellation counts as over too. The undo in moveSynchronously asks isCancelled instead,
    // because a move that ran out of time still has to be put back.
    bool isOver() const { return isCancelled() || m_clock.now() >= m_deadline; }
    void sleep(double seconds) const { m_clock.sleep(clockDuration(seconds)); }
    // Sleeps the time, or less when the server reports the change the window manager is to make
    // sooner.
    void awaitChange(WindowSystem::Window window, WindowChange change, double seconds) const
    {
        // Neither this wait nor the sleep looks at the deadline or the stop token, so the loops
        // that call it test isOver before each round.
        const auto limit
            = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
        if (!windows.waitForChange(window, change, limit))
            sleep(seconds);
    }

    WindowSystem& windows;

private:
    Clock& m_clock;
    std::stop_token m_stop;
    Clock::TimePoint m_deadline;
};

SystemAXWindowMover::SystemAXWindowMover(
    Configuration configuration, WindowSystemOpener openWindowSystem, std::shared_ptr<Clock> clock)
    : m_configuration(configuration)
    , m_openWindowSystem(std::move(openWindowSystem))
    , m_clock(std::move(clock))
{
}

AXWindowMoveResolution SystemAXWindowMover::moveActiveWindow(
    std::int32_t processIdentifier, const Rect& targetVisibleFrame, std::stop_token stop)
{
    return moveSynchronously(
        processIdentifier, {Placement::Kind::display, targetVisibleFrame}, std::move(stop));
}

AXWindowMoveResolution SystemAXWindowMover::arrangeActiveWindow(
    std::int32_t processIdentifier, const Rect& targetFrame, ScreenDirection direction, std::stop_token stop)
{
    return moveSynchronously(
        processIdentifier, {Placement::Kind::exact, targetFrame, direction}, std::move(stop));
}

AXWindowMoveResolution SystemAXWindowMover::fillActiveWindow(
    std::int32_t processIdentifier, const Rect& targetFrame, std::stop_token stop)
{
    return moveSynchronously(processIdentifier, {Placement::Kind::fill, targetFrame}, std::move(stop));
}

AXWindowMoveResolution SystemAXWindowMover::moveSynchronously(
    std::int32_t processIdentifier, const Placement& placement, std::stop_token stop) const
{
    const auto deadline = m_clock->now() + clockDuration(m_configuration.operationTimeout);
    const auto windows = openWindowSystem();
    // Opening the window system can use up the time, so both limits are tested before the first
    // query. A cancelled command reports the timeout failure as well.
    if (stop.stop_requested() || m_clock->now() >= deadline)
        return AXWindowMoveResolution::failed(Failure::accessibilityTimedOut);
    // Without a window system the list is empty, which ends in the same noWindow failure as an
    // application with no candidates.
    const auto candidates = windows ? SystemAXWindowResolver::candidateWindows(*windows, processIdentifier)
                                    : std::vector<WindowSystem::Window> {};
    if (candidates.empty())
        return AXWindowMoveResolution::failed(Failure::noWindow);
    // The stop token is moved away here; from now on cancellation is asked of the operation.
    const Operation operation(*windows, *m_clock, std::move(stop), deadline);
    WindowSystem& system = operation.windows;
    const WindowSystem::Window window = candidates.front();

    // A state that cannot be read counts as not full screen, and below as not minimized, so it
    // does not block the move. These refusals come before the first write and leave the window
    // untouched.
    if (system.isFullScreen(window).value_or(false))
        return AXWindowMoveResolution::failed(Failure::fullScreenWindow);
    if (system.isMinimized(window).value_or(false))
        return AXWindowMoveResolution::failed(Failure::minimizedWindow);
    if (!system.isMovable(window))
        return AXWindowMoveResolution::failed(Failure::positionNotSettable);
    // Needed for the undo as well as for the target: without a known frame a failed move could not
    // be put back, so it does not start.
    const auto original = system.frame(window);
    if (!original)
        return AXWindowMoveResolution::failed(Failure::windowFrameUnavailable);

    Rect target = placement.frame;
    if (placement.kind == Placement::Kind::display)
        target = ActiveWindowFocusGeometry::constrainedWindowFrame(*original, placement.frame);
    else if (placement.kind == Placement::Kind::exact
        && HalfScreenWindowGeometry::accepts(*original, placement.frame, placement.direction))
        return AXWindowMoveResolution::moved({processIdentifier, *original});

    // A maximized window's size is the window manager's and goes away with the maximized state, which
    // every frame write takes off; it is put back when the move fails.
    const MaximizedState maximized = system.maximizedState(window).value_or(MaximizedState {});
    // From a width of 800, a target of 800.4 needs no resize and one of 801 does. For a fill this
    // also decides whether settleFill runs; without a resize only the corner is written.
    const bool needsResize = maximized.isMaximized()
        || !within(target.width(), original->width(), resizeTolerance)
        || !within(target.height(), original->height(), resizeTolerance);
    if (needsResize && !system.isResizable(window))
        return AXWindowMoveResolution::failed(Failure::resizeNotSupported);
    if (operation.isOver())
        return AXWindowMoveResolution::failed(Failure::accessibilityTimedOut);

    // A false result skips the second pass and the verification and goes straight to the undo,
    // since an earlier write of the step may already have changed the window.
    if (writeFirst(operation, window, placement, target, needsResize)) {
        if (needsResize)
            writeSecondPass(operation, window, placement, target);
        if (const auto verified = verifiedFrame(operation, window, placement))
            return AXWindowMoveResolution::moved({processIdentifier, *verified});
    }

    // A cancelled operation leaves the window alone: the newer command that cancelled it is already
    // moving the window.
    if (!operation.isCancelled()) {
        // The undo runs even after the deadline. The size is written before and after the corner,
        // so a size that did not take at the failed place is asked for again at the original one.
        // The maximized state comes last because a later frame write would take it off again.
        if (needsResize)
            system.setSize(window, sizeOf(*original));
        system.setTopLeft(window, topLeftOf(*original));
        if (needsResize)
            system.setSize(window, sizeOf(*original));
        if (maximized.isMaximized())
            system.setMaximized(window, maximized);
    }
    return AXWindowMoveResolution::failed(placement.kind == Placement::Kind::display
            ? Failure::accessibilityWriteFailed
            : Failure::layoutDidNotConverge);
}

bool SystemAXWindowMover::writeFirst(const Operation& operation, WindowSystem::Window window,
    const Placement& placement, const Rect& target, bool needsResize) const
{
    WindowSystem& system = operation.windows;
    switch (placement.kind) {
    case Placement::Kind::display:
        // A refused size ends the step before the window has changed its place.
        if (needsResize && !system.setSize(window, sizeOf(target)))
            return false;
        return system.setTopLeft(window, topLeftOf(target));
    case Placement::Kind::exact: {
        // Written even when the window has the tile's size: the window manager answers every such
        // request (with a synthetic ConfigureNotify when nothing changes), which ends the first settle
        // wait at once.
        if (!system.setSize(window, sizeOf(target)))
            return false;
        // Stays the tile's size when no read below succeeds, so the window is then placed as if it
        // had taken the size asked for.
        Size settled = sizeOf(target);
        std::optional<Size> previous;
        for (int read = 0; read < tileSettleReads && !operation.isOver(); ++read) {
            operation.awaitChange(window, WindowChange::frame, tileSettleInterval);
            const auto frame = system.frame(window);
            if (!frame)
                continue;
            settled = sizeOf(*frame);
            // Two successful reads in a row that agree end the wait early. If the size is still
            // changing after the last read, the latest size is used.
            if (previous && within(settled.width, previous->width, resizeTolerance)
                && within(settled.height, previous->height, resizeTolerance))
                break;
            previous = settled;
        }
        if (operation.isOver())
            return false;
        // The window keeps the size it settled at, pinned to the tile's corner on its side.
        const double x
            = placement.direction == ScreenDirection::right ? target.maxX() - settled.width : target.minX();
        // In a top tile from 540 to 1080, a window that settled at a height of 530 gets y 550, and
        // adding the height below puts its top edge at 1080. In a bottom tile from 0 to 540 it
        // gets y 0 and a top edge of 530.
        const double y
            = placement.direction == ScreenDirection::up ? target.maxY() - settled.height : target.minY();
        return system.setTopLeft(window, {x, y + settled.height});
    }
    // The size is left to settleFill, which writes corner and size in turn.
    case Placement::Kind::fill: return system.setTopLeft(window, topLeftOf(target));
    }
    return false;
}

void SystemAXWindowMover::writeSecondPass(const Operation& operation, WindowSystem::Window window,
    const Placement& placement, const Rect& target) const
{
    switch (placement.kind) {
    case Placement::Kind::display:
        // Gives the first writes time to take effect before they are repeated. The results of the
        // repeats are ignored, because verifiedFrame judges the move by the frame itself.
        operation.awaitChange(window, WindowChange::frame, displaySecondPassDelay);
        operation.windows.setSize(window, sizeOf(target));
        operation.windows.setTopLeft(window, topLeftOf(target));
        return;
    // writeFirst has already waited for the size and placed the window by it; another write of the
    // tile's size could disturb that.
    case Placement::Kind::exact: return;
    case Placement::Kind::fill: settleFill(operation, window, target); return;
    }
}

// Repeats corner and size until the frame fits, or has come to rest near the target, or the
// attempts or the time run out. It reports nothing back: verifiedFrame decides whether the result
// counts.
void SystemAXWindowMover::settleFill(
    const Operation& operation, WindowSystem::Window window, const Rect& target) const
{
    WindowSystem& system = operation.windows;
    std::optional<Rect> previous;
    for (int attempt = 0; attempt < fillAttempts && !operation.isOver(); ++attempt) {
        system.setTopLeft(window, topLeftOf(target));
        operation.awaitChange(window, WindowChange::frame, fillWriteDelay);
        system.setSize(window, sizeOf(target));
        operation.awaitChange(window, WindowChange::frame, fillWriteDelay);
        const auto current = system.frame(window);
        if (!current)
            continue;
        if (FillScreenWindowGeometry::accepts(*current, target)
            && within(current->minX(), target.minX(), exactTolerance)
            && within(current->maxX(), target.maxX(), exactTolerance)
            && within(current->minY(), target.minY(), exactTolerance))
            return;
        // A frame far from the target is forgotten, so two equal reads of a window that has not
        // reacted yet do not pass for a settled one.
        if (!isNearFill(*current, target)) {
            previous.reset();
            continue;
        }
        // Near the target and unchanged since the last near read: the window has come to rest, and
        // further writes would only spend the deadline.
        if (previous && matchesClosely(*current, *previous))
            return;
        previous = current;
    }
}

// Reads before it waits, so a window already in place costs no delay. The frame returned is the
// one the window really has, which may differ from the target within what accepts allows.
std::optional<Rect> SystemAXWindowMover::verifiedFrame(
    const Operation& operation, WindowSystem::Window window, const Placement& placement) const
{
    for (int attempt = 0; attempt < verificationReads && !operation.isOver(); ++attempt) {
        const auto current = operation.windows.frame(window);
        if (current && accepts(placement, *current))
            return current;
        operation.awaitChange(window, WindowChange::frame, verificationInterval);
    }
    return std::nullopt;
}

bool SystemAXWindowMover::accepts(const Placement& placement, const Rect& frame)
{
    switch (placement.kind) {
    case Placement::Kind::display: {
        const Rect& visible = placement.frame;
        // One unit of slack on each side: a visible frame from 0 to 1920 becomes -1 to 1921, which
        // is why the width grows by 2.
        const Rect grown(visible.minX() - 1, visible.minY() - 1, visible.width() + 2, visible.height() + 2);
        const bool inside = frame.minX() >= grown.minX() && frame.maxX() <= grown.maxX()
            && frame.minY() >= grown.minY() && frame.maxY() <= grown.maxY();
        // A window that sticks out still counts as on the display when its center is there: one
        // from 1500 to 2300 has its center at 1900 and passes horizontally against 1921.
        return inside || grown.contains(frame.center());
    }
    case Placement::Kind::exact:
        return HalfScreenWindowGeometry::accepts(frame, placement.frame, placement.direction);
    case Placement::Kind::fill: return FillScreenWindowGeometry::accepts(frame, placement.frame);
    }
    return false;
}

AXWindowStateResolution SystemAXWindowMover::setActiveWindowMinimized(
    std::int32_t processIdentifier, bool minimized, std::stop_token stop)
{
    const auto deadline = m_clock->now() + clockDuration(m_configuration.operationTimeout);
    const auto windows = openWindowSystem();
    if (stop.stop_requested() || m_clock->now() >= deadline)
        return AXWindowStateResolution::failed(Failure::accessibilityTimedOut);
    const auto candidates = windows ? SystemAXWindowResolver::candidateWindows(*windows, processIdentifier)
                                    : std::vector<WindowSystem::Window> {};
    if (candidates.empty())
        return AXWindowStateResolution::failed(Failure::noWindow);
    const Operation operation(*windows, *m_clock, std::move(stop), deadline);
    const WindowSystem::Window window = candidates.front();

    // An unreadable state equals neither true nor false, so it never counts as done here or in the
    // loop below. A window already in the wanted state succeeds without a request.
    if (windows->isMinimized(window) == minimized)
        return AXWindowStateResolution::changed();
    if (!windows->isMinimizable(window))
        return AXWindowStateResolution::failed(Failure::minimizeNotSupported);
    if (!(minimized ? windows->minimize(window) : windows->restore(window)))
        return AXWindowStateResolution::failed(Failure::accessibilityWriteFailed);
    // An accepted request does not yet mean a changed window, so the state is read back until it
    // matches.
    for (int attempt = 0; attempt < minimizeReads && !operation.isOver(); ++attempt) {
        if (windows->isMinimized(window) == minimized)
            return AXWindowStateResolution::changed();
        operation.awaitChange(window, WindowChange::state, minimizeInterval);
    }
    // Tells a deadline or cancellation from a window that kept its state through all the reads.
    // The request is not taken back in either case.
    return AXWindowStateResolution::failed(
        operation.isOver() ? Failure::accessibilityTimedOut : Failure::accessibilityWriteFailed);
}

std::optional<Rect> SystemAXWindowMover::activeWindowFrame(std::int32_t processIdentifier)
{
    // Has no deadline or stop token of its own; the message timeout given to the window system is
    // what limits the waiting.
    const auto windows = openWindowSystem();
    if (!windows)
        return std::nullopt;
    const auto candidates = SystemAXWindowResolver::candidateWindows(*windows, processIdentifier);
    if (candidates.empty())
        return std::nullopt;
    return windows->frame(candidates.front());
}

std::shared_ptr<WindowSystem> SystemAXWindowMover::openWindowSystem() const
{
    // Rounded, not cut off: 0.7f is slightly below 0.7 and would otherwise become 699 ms instead
    // of 700.
    const auto timeout = std::chrono::round<std::chrono::milliseconds>(
        std::chrono::duration<double>(m_configuration.messageTimeout));
    return m_openWindowSystem(timeout);
}

}  // namespace lumaro
