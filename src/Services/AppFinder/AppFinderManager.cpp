/*
 * Turns a letter press into one activation step. The matching candidates are collected, the cycle
 * state picks one, its process is activated, and the pointer is then placed by the focus
 * coordinator or by a warp to the window's center. The cycle state (letter, ordered identifiers,
 * index, time of the latest step) is written before activation is tried, which lets a retry move
 * on to the next match. A successful step stores the choice for the letter and shows the card with
 * armed cycle keys, or closes both when there is a single match. Results leave through publish(),
 * a second time when the coordinator completes late.
 */
#include "Services/AppFinder/AppFinderManager.h"

#include "Models/ActiveWindowFocusRequest.h"
#include "Models/ActiveWindowFocusResult.h"
#include "Platform/LogCategories.h"
#include "Services/Accessibility/ActiveWindowFocusing.h"
#include "Services/Accessibility/AppActivating.h"
#include "Services/AppFinder/AppCandidateProviding.h"
#include "Services/AppFinder/AppFinderCycleHotkeyRegistering.h"
#include "Services/AppFinder/AppFinderOverlayWindowController.h"
#include "Services/Displays/CursorControlling.h"
#include "Settings/SettingsStore.h"

#include <QPointer>

#include <algorithm>
#include <set>

namespace lumaro {

namespace {

// Keeps the order of the candidates, so an offset in one list is valid in the other;
// cycledCandidate() relies on that.
std::vector<QString> identifiers(const std::vector<AppCandidate>& candidates)
{
    std::vector<QString> ids;
    ids.reserve(candidates.size());
    for (const AppCandidate& candidate : candidates)
        ids.push_back(candidate.id());
    return ids;
}

// Returns a pointer into the given vector, valid only while that vector lives unchanged, or null
// when no candidate has the identifier.
const AppCandidate* candidateWithID(const std::vector<AppCandidate>& candidates, const QString& id)
{
    const auto found = std::find_if(candidates.begin(), candidates.end(),
        [&id](const AppCandidate& candidate) { return candidate.id() == id; });
    return found == candidates.end() ? nullptr : &*found;
}

// The coordinator could not reach the application's controls, so the pointer goes to the window instead.
bool needsWindowCenterFallback(const ActiveWindowFocusOutcome& outcome)
{
    switch (outcome.kind()) {
    case ActiveWindowFocusOutcome::Kind::permissionRequired: return true;
    case ActiveWindowFocusOutcome::Kind::failed:
        return outcome.failure() == ActiveWindowFocusFailure::activationFailed
            || outcome.failure() == ActiveWindowFocusFailure::accessibilityQueryFailed;
    // For other outcomes finishFocus() reports the coordinator's own cursorMoved unchanged.
    default: return false;
    }
}

}  // namespace

// The overlay controller and the key registrar are owned; the services taken by reference must
// outlive the manager.
AppFinderManager::AppFinderManager(SettingsStore& settingsStore, AppCandidateProviding& candidateProvider,
    AppActivating& activator, CursorControlling& cursorController,
    std::unique_ptr<AppFinderOverlayWindowController> overlayController,
    std::unique_ptr<AppFinderCycleHotkeyRegistering> cycleHotkeyRegistrar,
    ActiveWindowFocusing& activeWindowFocusCoordinator, std::function<bool()> canUseActiveWindowFocus,
    std::function<void()> onAccessibilityPermissionRequired, CursorDisplayProvider cursorDisplayProvider,
    std::function<TimePoint()> now, QObject* parent)
    : QObject(parent)
    , m_settingsStore(settingsStore)
    , m_candidateProvider(candidateProvider)
    , m_activator(activator)
    , m_cursorController(cursorController)
    , m_overlayController(std::move(overlayController))
    , m_cycleHotkeyRegistrar(std::move(cycleHotkeyRegistrar))
    , m_activeWindowFocusCoordinator(activeWindowFocusCoordinator)
    , m_canUseActiveWindowFocus(std::move(canUseActiveWindowFocus))
    , m_onAccessibilityPermissionRequired(std::move(onAccessibilityPermissionRequired))
    , m_cursorDisplayProvider(std::move(cursorDisplayProvider))
    , m_now(std::move(now))
    , m_log(logCategory::appFinder)
{
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full types.
AppFinderManager::~AppFinderManager() = default;

AppFinderActionResult AppFinderManager::activate(QChar initial)
{
    return activate(initial, AppFinderCycleDirection::next, std::nullopt);
}

AppFinderActionResult AppFinderManager::activate(
    QChar initial, AppFinderCycleDirection direction, std::optional<int> remainingActivationAttempts)
{
    // The upper-case letter is used for matching, for comparing with the previous press and as the
    // settings key, so "a" and "A" belong to one cycle.
    const QChar letter = initial.toUpper();

    std::vector<AppCandidate> matches;
    // The provider returns a fresh list by value, so matches can be moved out of it; they keep the
    // provider's order.
    for (AppCandidate& candidate : m_candidateProvider.candidates()) {
        if (m_nameMatcher.matches(candidate.appName, letter))
            matches.push_back(std::move(candidate));
    }
    // Nothing answers to the letter, so the card and keys of an earlier step must not linger. The
    // cycle state itself is left as it was.
    if (matches.empty()) {
        m_activeWindowFocusCoordinator.cancelCurrent();
        closeOverlayAndCycleKeys();
        return publish(AppFinderNoCandidates {letter});
    }

    const std::optional<PreferredApplication> preferred
        = m_settingsStore.appFinderSettings().preferredApplication(letter);
    const AppCandidate candidate
        = cycledCandidate(letter, matches, preferred ? preferred->bundleIdentifier : QString(), direction);
    qCDebug(m_log, "Selected %s for %s", qUtf8Printable(candidate.appName), qUtf8Printable(QString(letter)));

    if (!m_activator.activate(candidate.processIdentifier)) {
        // Each press tries every match at most once: an application that quit is skipped.
        const int budget = remainingActivationAttempts.value_or(static_cast<int>(matches.size()));
        // With three matches the first call has a budget of 3 and the retries 2 and 1; when the
        // third attempt fails too, the step ends as a failure.
        if (budget >= 2) {
            qCDebug(m_log, "Skipping an unavailable candidate for %s", qUtf8Printable(QString(letter)));
            // The retry reads the candidates anew. If they are the same set, the failed one is
            // already recorded as the current position and the cycle steps past it; if the set has
            // changed, a new order starts while the budget keeps counting down.
            return activate(letter, direction, budget - 1);
        }
        m_activeWindowFocusCoordinator.cancelCurrent();
        closeOverlayAndCycleKeys();
        return publish(AppFinderActivationFailed {candidate.bundleIdentifier});
    }

    if (!m_canUseActiveWindowFocus()) {
        m_activeWindowFocusCoordinator.cancelCurrent();
        bool cursorMoved = false;
        // Without the coordinator the window's center is the only target. An application without a
        // visible window has no frame to aim at, so the permission callback is run instead.
        if (candidate.visibleWindowFrame)
            cursorMoved = moveCursorToWindowCenter(candidate);
        else
            m_onAccessibilityPermissionRequired();
        return finishActivation(candidate, matches, letter, cursorMoved);
    }

    // The coordinator may complete before focus() returns; then its answer is this step's result
    // rather than being published first and overwritten by the step.
    auto handoff = std::make_shared<FocusHandoff>();
    m_activeWindowFocusCoordinator.focus(
        ActiveWindowFocusRequest {ActiveWindowFocusTrigger::appFinder, candidate.processIdentifier,
            candidate.visibleWindowFrame,
            m_frozenCursorDisplay ? std::optional(m_frozenCursorDisplay->frame) : std::nullopt,
            m_frozenCursorDisplay ? std::optional(m_frozenCursorDisplay->visibleFrame) : std::nullopt,
            std::nullopt},
        [manager = QPointer(this), candidate, handoff](const ActiveWindowFocusResult& result) {
            // The callback can run after this step, even after the manager is gone, hence the
            // QPointer and the candidate captured by value.
            if (manager)
                manager->finishFocus(candidate, result, handoff);
        });
    // If the coordinator has not answered yet, the step reports the pointer as not moved;
    // finishFocus() publishes the real answer later.
    AppFinderActionResult result
        = finishActivation(candidate, matches, letter, handoff->cursorMoved.value_or(false));
    // Set only after finishActivation() has published, so the result of a late completion follows
    // the step's own.
    handoff->stepFinished = true;
    return result;
}

// Picks the candidate for this step and records the step in the cycle state. The list must not be
// empty, which activate() checks first.
AppCandidate AppFinderManager::cycledCandidate(QChar initial, const std::vector<AppCandidate>& candidates,
    const QString& preferredBundleIdentifier, AppFinderCycleDirection direction)
{
    const std::vector<QString> ids = identifiers(candidates);
    const TimePoint now = m_now();

    if (continuesCycle(initial, ids, now)) {
        const int count = static_cast<int>(m_lastCandidateIdentifiers.size());
        const int step = direction == AppFinderCycleDirection::next ? 1 : -1;
        // Adding count keeps the remainder from going negative: stepping back from index 0 of 3
        // gives (0 - 1 + 3) % 3 = 2, the last candidate.
        m_cycleIndex = (m_cycleIndex + step + count) % count;
    } else {
        m_frozenCursorDisplay = m_cursorDisplayProvider(m_cursorController.location());
        m_lastCandidateIdentifiers = ids;
        // An empty identifier means no preference and is never compared. If several processes
        // share the preferred identifier, the first in the provider's order is taken.
        const auto preferred = std::find_if(candidates.begin(), candidates.end(),
            [&preferredBundleIdentifier](const AppCandidate& candidate) {
                return !preferredBundleIdentifier.isEmpty()
                    && candidate.bundleIdentifier == preferredBundleIdentifier;
            });
        if (preferred != candidates.end()) {
            const auto position = m_lastCandidateIdentifiers.begin() + (preferred - candidates.begin());
            // Moves the preferred entry to the front and keeps the others in order: A, B, C with C
            // preferred becomes C, A, B.
            std::rotate(m_lastCandidateIdentifiers.begin(), position, position + 1);
        }
        m_cycleIndex = 0;
    }
    m_lastInitial = initial;
    m_lastInvocationTime = now;

    // Looked up by identifier, because the index counts in the order fixed at the first press
    // while the provider's order may have changed since.
    const AppCandidate* chosen = candidateWithID(candidates, m_lastCandidateIdentifiers[m_cycleIndex]);
    return chosen ? *chosen : candidates.front();
}

// The time runs from the previous step, not from the first: steps at 0, 1900 and 3800 ms form one
// cycle, and a gap of exactly 2000 ms still continues it. An application that starts or quits
// changes the set and begins a new cycle.
bool AppFinderManager::continuesCycle(QChar initial, const std::vector<QString>& ids, TimePoint now) const
{
    // Compared as sets: the application activated last moves to the front of the provider's order.
    return m_lastInitial == initial && m_lastInvocationTime && now - *m_lastInvocationTime <= cycleWindow
        && std::set<QString>(ids.begin(), ids.end())
        == std::set<QString>(m_lastCandidateIdentifiers.begin(), m_lastCandidateIdentifiers.end());
}

// Runs either inside focus() or at some later time; stepFinished tells the two apart.
void AppFinderManager::finishFocus(const AppCandidate& candidate, const ActiveWindowFocusResult& result,
    const std::shared_ptr<FocusHandoff>& handoff)
{
    bool cursorMoved = result.cursorMoved;
    // The warp stands left of the ||, so it is carried out even when the coordinator has already
    // moved the pointer.
    if (needsWindowCenterFallback(result.outcome) && candidate.visibleWindowFrame)
        cursorMoved = moveCursorToWindowCenter(candidate) || cursorMoved;

    if (handoff->stepFinished)
        publish(AppFinderActivated {candidate.bundleIdentifier, cursorMoved});
    else
        handoff->cursorMoved = cursorMoved;
}

// The candidate must have a visible window frame; both callers check this before the call.
bool AppFinderManager::moveCursorToWindowCenter(const AppCandidate& candidate)
{
    return m_cursorController.warp(candidate.visibleWindowFrame->center());
}

AppFinderActionResult AppFinderManager::finishActivation(const AppCandidate& candidate,
    const std::vector<AppCandidate>& candidates, QChar initial, bool cursorMoved)
{
    // The settings are copied, changed in one entry and written back whole, so the choices for
    // other letters survive.
    AppFinderSettings settings = m_settingsStore.appFinderSettings();
    settings.preferredApplications[QString(initial)]
        = PreferredApplication {candidate.bundleIdentifier, candidate.appName};
    m_settingsStore.setAppFinderSettings(std::move(settings));

    if (candidates.size() < 2) {
        closeOverlayAndCycleKeys();
    } else {
        std::vector<AppCandidate> rows;
        // The rows follow the cycle's fixed order rather than the provider's, so the highlight
        // travels through the card instead of the rows changing places.
        for (const QString& id : m_lastCandidateIdentifiers) {
            if (const AppCandidate* row = candidateWithID(candidates, id))
                rows.push_back(*row);
        }
        m_overlayController->show(initial, rows, candidate.id());
        m_cycleHotkeyRegistrar->arm(initial, cycleWindow,
            [manager = QPointer(this)](QChar letter, AppFinderCycleDirection direction) {
                // A cycle key takes the same path as the chord, with its own direction and a fresh
                // budget of attempts.
                if (manager)
                    manager->activate(letter, direction, std::nullopt);
            });
    }
    return publish(AppFinderActivated {candidate.bundleIdentifier, cursorMoved});
}

void AppFinderManager::closeOverlayAndCycleKeys()
{
    m_overlayController->dismiss(true);
    m_cycleHotkeyRegistrar->disarm();
}

AppFinderActionResult AppFinderManager::publish(AppFinderActionResult result)
{
    // Stored before the signal is emitted, so a slot that calls lastResult() sees the result it is
    // being told about.
    m_lastResult = result;
    emit lastResultChanged(result);
    return result;
}

}  // namespace lumaro
