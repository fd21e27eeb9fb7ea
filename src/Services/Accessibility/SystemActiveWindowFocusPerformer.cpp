#include "Services/Accessibility/SystemActiveWindowFocusPerformer.h"

#include "Models/ActiveWindowFocusGeometry.h"
#include "Services/WindowControl/SystemAXWindowResolver.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <iterator>
#include <utility>

namespace lumaro {

namespace {

using Window = WindowSystem::Window;

// Frames this close count as the same frame while a focused control settles.
constexpr double settleTolerance = 0.5;
// Polls that must see the same frame before a focused control is accepted.
constexpr int settledReads = 3;
// The element under a probe point and up to 15 of its ancestors.
constexpr int ancestorWalkLength = 16;

struct Fraction {
    double x;
    double y;
};
// Fractions of a window's width and height from its top-left corner: near the bottom edge (centre, left,
// right), then near the top edge, across the middle, and the centre line a quarter and three quarters
// down.
constexpr std::array<Fraction, 11> strategicHitTestPoints {{{0.5, 0.92}, {0.35, 0.92}, {0.65, 0.92},
    {0.5, 0.08}, {0.25, 0.08}, {0.75, 0.08}, {0.5, 0.5}, {0.25, 0.5}, {0.75, 0.5}, {0.5, 0.25}, {0.5, 0.75}}};

bool isEditable(const AccessibleRoleInfo& info)
{
    return info.role == AccessibleRole::textField || info.role == AccessibleRole::textArea
        || info.role == AccessibleRole::comboBox || info.subrole == AccessibleSubrole::secureTextField;
}

bool isContainer(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::application:
    case AccessibleRole::window:
    case AccessibleRole::group:
    case AccessibleRole::scrollArea:
    case AccessibleRole::splitGroup:
    case AccessibleRole::toolbar:
    case AccessibleRole::webArea: return true;
    case AccessibleRole::textField:
    case AccessibleRole::textArea:
    case AccessibleRole::comboBox:
    case AccessibleRole::other: return false;
    }
    return false;
}

bool approximatelyEqual(const Rect& first, const Rect& second)
{
    return std::abs(first.minX() - second.minX()) <= settleTolerance
        && std::abs(first.minY() - second.minY()) <= settleTolerance
        && std::abs(first.width() - second.width()) <= settleTolerance
        && std::abs(first.height() - second.height()) <= settleTolerance;
}

// How far a window's frame is from the frame the caller knew: centres and sizes both count.
double distance(const Rect& frame, const Rect& known)
{
    const double dx = frame.midX() - known.midX();
    const double dy = frame.midY() - known.midY();
    const double sizes = std::abs(frame.width() - known.width()) + std::abs(frame.height() - known.height());
    return dx * dx + dy * dy + sizes * sizes;
}

Point probePoint(const Rect& area, Fraction fraction)
{
    return {area.minX() + fraction.x * area.width(), area.maxY() - fraction.y * area.height()};
}

}  // namespace

// One resolution's window system, accessible tree, cancellation and deadline, and what it has found so
// far.
class SystemActiveWindowFocusPerformer::Resolution {
public:
    Resolution(const ActiveWindowFocusRequest& request, const Configuration& configuration,
        std::shared_ptr<WindowSystem> windows, std::shared_ptr<AccessibilityTree> tree, Clock& clock,
        std::stop_token stop, Clock::TimePoint deadline)
        : m_request(request)
        , m_configuration(configuration)
        , m_windows(std::move(windows))
        , m_tree(std::move(tree))
        , m_clock(clock)
        , m_stop(std::move(stop))
        , m_deadline(deadline)
    {
    }

    ActiveWindowFocusResolution run();

private:
    struct Control {
        AccessibleElement element;
        Rect frame;
    };

    bool isCancelled() const { return m_stop.stop_requested(); }
    bool isOver() const { return isCancelled() || m_clock.now() >= m_deadline; }
    void sleep(double seconds) const { m_clock.sleep(clockDuration(seconds)); }

    ActiveWindowFocusResolution withoutWindow() const;
    ActiveWindowFocusResolution landed(ActiveWindowFocusLanding landing, Point point) const;
    std::optional<Window> chosenWindow(
        const std::vector<Window>& candidates, const std::optional<Rect>& known);
    bool restore(Window window);
    bool waitForRestoredWindow(Window window);
    bool setFrame(Window window, const Rect& frame);
    std::optional<Rect> landingControlFrame(Window window);
    std::optional<Rect> settledFocusedElementFrame(bool editableOnly);
    std::optional<Control> firstEditableInput(const AccessibleElement& window);
    std::optional<AccessibleElement> accessibleWindow();
    std::optional<Rect> probedInputFrame(Window window, const AccessibleElement& accessibleWindow);
    std::optional<Control> editableAncestor(const AccessibleElement& element);
    std::optional<Rect> controlFrame(const AccessibleFacts& facts, bool editableOnly);

    const ActiveWindowFocusRequest& m_request;
    const Configuration& m_configuration;
    std::shared_ptr<WindowSystem> m_windows;
    std::shared_ptr<AccessibilityTree> m_tree;
    Clock& m_clock;
    std::stop_token m_stop;
    Clock::TimePoint m_deadline;

    // Set when the restore moved the window onto the target display.
    std::optional<Rect> m_restoredFrame;
    std::optional<DesktopCoordinates> m_coordinates;
    // The frame the search works in.
    Rect m_windowFrame;
    std::optional<AccessibleElement> m_application;
};

SystemActiveWindowFocusPerformer::SystemActiveWindowFocusPerformer(Configuration configuration,
    WindowSystemOpener openWindowSystem, AccessibilityTreeFactory makeAccessibilityTree,
    std::shared_ptr<Clock> clock)
    : m_configuration(configuration)
    , m_openWindowSystem(std::move(openWindowSystem))
    , m_makeAccessibilityTree(std::move(makeAccessibilityTree))
    , m_clock(std::move(clock))
{
}

ActiveWindowFocusResolution SystemActiveWindowFocusPerformer::resolve(
    const ActiveWindowFocusRequest& request, std::stop_token stop)
{
    const auto deadline = m_clock->now() + clockDuration(m_configuration.operationTimeout);
    const auto timeout = std::chrono::round<std::chrono::milliseconds>(
        std::chrono::duration<double>(m_configuration.messageTimeout));
    Resolution resolution(request, m_configuration, m_openWindowSystem(timeout),
        m_makeAccessibilityTree(timeout, stop), *m_clock, stop, deadline);
    return resolution.run();
}

ActiveWindowFocusResolution SystemActiveWindowFocusPerformer::Resolution::run()
{
    if (isOver() || !m_windows)
        return withoutWindow();
    const bool isAppFinder = m_request.trigger == ActiveWindowFocusTrigger::appFinder;
    // The App Finder's request means the application's own first window, wherever the caller saw one.
    const auto window
        = chosenWindow(SystemAXWindowResolver::candidateWindows(*m_windows, m_request.processIdentifier),
            isAppFinder ? std::nullopt : m_request.knownVisibleWindowFrame);
    if (!window)
        return withoutWindow();
    if (isAppFinder && m_windows->isMinimized(*window) == true && !restore(*window))
        return {ActiveWindowFocusOutcome::cursorUnchanged(), std::nullopt};

    m_windows->raise(*window);
    m_coordinates = m_windows->desktopCoordinates();
    auto frame = m_restoredFrame ? m_restoredFrame : m_windows->frame(*window);
    if (!frame)
        frame = m_request.knownVisibleWindowFrame;
    if (!frame)
        return withoutWindow();
    m_windowFrame = *frame;

    if (const auto control = landingControlFrame(*window))
        return landed(ActiveWindowFocusLanding::focusedElement, control->center());
    return landed(ActiveWindowFocusLanding::windowCenter, m_windowFrame.center());
}

ActiveWindowFocusResolution SystemActiveWindowFocusPerformer::Resolution::withoutWindow() const
{
    if (m_request.trigger == ActiveWindowFocusTrigger::screenJump && m_request.screenFallbackPoint)
        return {ActiveWindowFocusOutcome::screenCenterFallback(), m_request.screenFallbackPoint};
    if (m_request.knownVisibleWindowFrame)
        return {
            ActiveWindowFocusOutcome::windowCenterFallback(), m_request.knownVisibleWindowFrame->center()};
    return {ActiveWindowFocusOutcome::cursorUnchanged(), std::nullopt};
}

ActiveWindowFocusResolution SystemActiveWindowFocusPerformer::Resolution::landed(
    ActiveWindowFocusLanding landing, Point point) const
{
    if (m_restoredFrame)
        return {ActiveWindowFocusOutcome::restoredToCursorDisplay(landing), point};
    return {landing == ActiveWindowFocusLanding::focusedElement
            ? ActiveWindowFocusOutcome::focusedElement()
            : ActiveWindowFocusOutcome::windowCenterFallback(),
        point};
}

std::optional<Window> SystemActiveWindowFocusPerformer::Resolution::chosenWindow(
    const std::vector<Window>& candidates, const std::optional<Rect>& known)
{
    if (!known)
        return candidates.empty() ? std::nullopt : std::optional(candidates.front());
    std::optional<Window> best;
    double bestDistance = 0;
    for (const Window candidate : candidates) {
        if (isOver())
            break;
        const auto frame = m_windows->frame(candidate);
        if (!frame)
            continue;
        // Of equal distances the earlier candidate stays.
        if (const double candidateDistance = distance(*frame, *known);
            !best || candidateDistance < bestDistance) {
            best = candidate;
            bestDistance = candidateDistance;
        }
    }
    return best;
}

bool SystemActiveWindowFocusPerformer::Resolution::restore(Window window)
{
    if (isOver())
        return false;
    // The request that brings the window back also activates it, which makes its application frontmost.
    if (!m_windows->restore(window))
        return false;
    m_windows->raise(window);
    if (!waitForRestoredWindow(window))
        return false;
    if (m_request.targetVisibleFrame) {
        if (const auto frame = m_windows->frame(window)) {
            const Rect fitted
                = ActiveWindowFocusGeometry::constrainedWindowFrame(*frame, *m_request.targetVisibleFrame);
            if (setFrame(window, fitted))
                m_restoredFrame = fitted;
        }
    }
    // Activated once more, so the moved window's application stays frontmost.
    m_windows->restore(window);
    return true;
}

bool SystemActiveWindowFocusPerformer::Resolution::waitForRestoredWindow(Window window)
{
    if (isCancelled())
        return false;
    for (;;) {
        if (m_clock.now() >= m_deadline)
            return false;
        if (m_windows->isMinimized(window) == false && m_windows->frame(window))
            return true;
        sleep(m_configuration.focusedElementPollInterval);
        if (isCancelled())
            return false;
    }
}

bool SystemActiveWindowFocusPerformer::Resolution::setFrame(Window window, const Rect& frame)
{
    // The position is written even when the size was refused.
    const bool sized = m_windows->setSize(window, {frame.width(), frame.height()});
    const bool placed = m_windows->setTopLeft(window, {frame.minX(), frame.maxY()});
    return sized && placed;
}

std::optional<Rect> SystemActiveWindowFocusPerformer::Resolution::landingControlFrame(Window window)
{
    m_application = m_tree->application(m_request.processIdentifier);
    if (const auto focused = settledFocusedElementFrame(true))
        return focused;
    // The search and the probes both work in the accessible window of the window's frame.
    if (const auto accessible = accessibleWindow()) {
        if (const auto input = firstEditableInput(*accessible); input && m_tree->grabFocus(input->element))
            return input->frame;
        if (const auto probed = probedInputFrame(window, *accessible))
            return probed;
    }
    return settledFocusedElementFrame(false);
}

std::optional<Rect> SystemActiveWindowFocusPerformer::Resolution::settledFocusedElementFrame(
    bool editableOnly)
{
    const auto limit
        = std::min(m_clock.now() + clockDuration(m_configuration.focusedElementSettleTimeout), m_deadline);
    if (isCancelled())
        return std::nullopt;
    // A control is accepted only once consecutive polls see it at the same frame: a field that is still
    // moving or growing is not where the pointer should go.
    std::optional<Rect> previous;
    int count = 0;
    for (;;) {
        if (m_clock.now() >= limit)
            return std::nullopt;
        const auto focused = m_application ? m_tree->focusedElement(*m_application) : std::nullopt;
        const auto frame = focused ? controlFrame(focused->facts, editableOnly) : std::nullopt;
        if (!frame) {
            previous.reset();
            count = 0;
        } else if (!previous || !approximatelyEqual(*frame, *previous)) {
            previous = frame;
            count = 1;
        } else if (++count == settledReads) {
            return frame;
        }
        sleep(m_configuration.focusedElementPollInterval);
        if (isCancelled())
            return std::nullopt;
    }
}

std::optional<SystemActiveWindowFocusPerformer::Resolution::Control>
SystemActiveWindowFocusPerformer::Resolution::firstEditableInput(const AccessibleElement& window)
{
    // Breadth-first. Every entry in the queue comes before all their children, so the entries are examined
    // a batch at a time: the facts of a whole batch read at once, then the children of a whole batch.
    using Entry = std::pair<AccessibleElement, int>;
    const auto elementsOf = [](const std::vector<Entry>& entries) {
        std::vector<AccessibleElement> elements;
        std::ranges::transform(entries, std::back_inserter(elements), &Entry::first);
        return elements;
    };
    std::deque<Entry> queue {{window, 0}};
    QSet<AccessibleElement> visited;
    int examined = 0;
    while (!queue.empty()) {
        if (isOver())
            return std::nullopt;
        std::vector<Entry> batch;
        while (!queue.empty()
            && examined + static_cast<int>(batch.size()) < m_configuration.maximumTraversalNodes) {
            Entry entry = std::move(queue.front());
            queue.pop_front();
            if (!visited.contains(entry.first)) {
                visited.insert(entry.first);
                batch.push_back(std::move(entry));
            }
        }
        const auto facts = m_tree->inputFacts(elementsOf(batch));
        for (std::size_t index = 0; index < batch.size(); ++index) {
            // The window itself is never the answer.
            if (const auto frame = batch[index].second > 0 ? controlFrame(facts[index], true) : std::nullopt)
                return Control {batch[index].first, *frame};
        }
        examined += static_cast<int>(batch.size());
        if (examined >= m_configuration.maximumTraversalNodes || isOver())
            return std::nullopt;
        std::vector<Entry> parents;
        std::ranges::copy_if(batch, std::back_inserter(parents),
            [this](const Entry& entry) { return entry.second < m_configuration.maximumTraversalDepth; });
        const auto children = m_tree->children(elementsOf(parents));
        for (std::size_t index = 0; index < parents.size(); ++index) {
            for (const auto& child : children[index].value_or(std::vector<AccessibleElement> {}))
                queue.emplace_back(child, parents[index].second + 1);
        }
    }
    return std::nullopt;
}

std::optional<AccessibleElement> SystemActiveWindowFocusPerformer::Resolution::accessibleWindow()
{
    // The application's accessible windows carry their client areas; the one nearest to the window's
    // frame, with its centre inside it, is the same window.
    const auto windows = m_application && m_coordinates ? m_tree->windows(*m_application) : std::nullopt;
    if (!windows)
        return std::nullopt;
    std::optional<AccessibleElement> best;
    double bestDistance = 0;
    for (const AccessibleWindow& window : *windows) {
        const auto frame = m_coordinates->toDesktop(window.extents);
        if (!frame || !m_windowFrame.contains(frame->center()))
            continue;
        if (const double windowDistance = distance(*frame, m_windowFrame);
            !best || windowDistance < bestDistance) {
            best = window.element;
            bestDistance = windowDistance;
        }
    }
    return best;
}

std::optional<Rect> SystemActiveWindowFocusPerformer::Resolution::probedInputFrame(
    Window window, const AccessibleElement& accessibleWindow)
{
    const Rect area = m_windows->frame(window).value_or(m_windowFrame);
    for (const Fraction fraction : strategicHitTestPoints) {
        if (isOver())
            return std::nullopt;
        const auto point = m_coordinates ? m_coordinates->toRoot(probePoint(area, fraction)) : std::nullopt;
        const auto hit = point ? m_tree->elementAt(accessibleWindow, *point) : std::nullopt;
        const auto input = hit ? editableAncestor(*hit) : std::nullopt;
        if (!input)
            continue;
        // The first input found ends the probes, whether it takes the focus or not.
        return m_tree->grabFocus(input->element) ? std::optional(input->frame) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<SystemActiveWindowFocusPerformer::Resolution::Control>
SystemActiveWindowFocusPerformer::Resolution::editableAncestor(const AccessibleElement& element)
{
    // The element and its ancestors are tested nearest first, their facts read at once.
    const auto ancestry = m_tree->ancestry(element, ancestorWalkLength);
    const auto facts = m_tree->inputFacts(ancestry);
    for (std::size_t index = 0; index < ancestry.size(); ++index) {
        if (const auto frame = controlFrame(facts[index], true))
            return Control {ancestry[index], *frame};
    }
    return std::nullopt;
}

std::optional<Rect> SystemActiveWindowFocusPerformer::Resolution::controlFrame(
    const AccessibleFacts& facts, bool editableOnly)
{
    const auto& [states, role, extents] = facts;
    // States that cannot be read count as enabled and shown.
    if (states && (!states->isEnabled || states->isHidden))
        return std::nullopt;
    if (!role || isContainer(role->role) || (editableOnly && !isEditable(*role)))
        return std::nullopt;
    const auto frame = extents && m_coordinates ? m_coordinates->toDesktop(*extents) : std::nullopt;
    if (!frame || frame->width() <= 1 || frame->height() <= 1 || !m_windowFrame.contains(frame->center()))
        return std::nullopt;
    return frame;
}

}  // namespace lumaro
