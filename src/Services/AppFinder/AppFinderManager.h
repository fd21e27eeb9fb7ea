#pragma once

#include "Models/AppCandidate.h"
#include "Models/AppFinderActionResult.h"
#include "Models/DisplayInfo.h"
#include "Models/Geometry.h"
#include "Services/AppFinder/AppFinderCycleDirection.h"
#include "Settings/ApplicationNameMatcher.h"

#include <QChar>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumaro {

class ActiveWindowFocusing;
struct ActiveWindowFocusResult;
class AppActivating;
class AppCandidateProviding;
class AppFinderCycleHotkeyRegistering;
class AppFinderOverlayWindowController;
class CursorControlling;
class SettingsStore;

// The service behind the App Finder chord: brings the running application that answers to a letter to
// the front and the pointer into its window. Repeated presses within two seconds cycle through the
// matches in an order fixed at the first press (the application remembered for the letter first);
// while several applications match, the candidate card is shown and the bare letter, Down and Up
// cycle. The choice is remembered per letter in the settings store. Main thread only.
class AppFinderManager final : public QObject {
    Q_OBJECT

public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using CursorDisplayProvider = std::function<std::optional<DisplayInfo>(Point)>;

    // Presses at most this long after the previous one continue its cycle; also how long the cycle
    // keys stay armed.
    static constexpr std::chrono::milliseconds cycleWindow {2000};

    // `now` is a monotonic clock, so a change of the wall clock neither starts nor extends a cycle.
    AppFinderManager(SettingsStore& settingsStore, AppCandidateProviding& candidateProvider,
        AppActivating& activator, CursorControlling& cursorController,
        std::unique_ptr<AppFinderOverlayWindowController> overlayController,
        std::unique_ptr<AppFinderCycleHotkeyRegistering> cycleHotkeyRegistrar,
        ActiveWindowFocusing& activeWindowFocusCoordinator, std::function<bool()> canUseActiveWindowFocus,
        std::function<void()> onAccessibilityPermissionRequired, CursorDisplayProvider cursorDisplayProvider,
        std::function<TimePoint()> now = std::chrono::steady_clock::now, QObject* parent = nullptr);
    ~AppFinderManager() override;

    // The outcome of the latest step; none before the first. Published through lastResultChanged,
    // and once more when the focus hand-off of the latest step completes later.
    const std::optional<AppFinderActionResult>& lastResult() const { return m_lastResult; }

    // One step for a letter A to Z, moving on to the next candidate when it continues a cycle.
    AppFinderActionResult activate(QChar initial);

signals:
    void lastResultChanged(const lumaro::AppFinderActionResult& result);

private:
    // What the focus hand-off of one step reports, and whether the step has published yet.
    struct FocusHandoff {
        bool stepFinished = false;
        std::optional<bool> cursorMoved;
    };

    AppFinderActionResult activate(
        QChar initial, AppFinderCycleDirection direction, std::optional<int> remainingActivationAttempts);
    AppCandidate cycledCandidate(QChar initial, const std::vector<AppCandidate>& candidates,
        const QString& preferredBundleIdentifier, AppFinderCycleDirection direction);
    bool continuesCycle(QChar initial, const std::vector<QString>& identifiers, TimePoint now) const;
    void finishFocus(const AppCandidate& candidate, const ActiveWindowFocusResult& result,
        const std::shared_ptr<FocusHandoff>& handoff);
    bool moveCursorToWindowCenter(const AppCandidate& candidate);
    AppFinderActionResult finishActivation(const AppCandidate& candidate,
        const std::vector<AppCandidate>& candidates, QChar initial, bool cursorMoved);
    void closeOverlayAndCycleKeys();
    AppFinderActionResult publish(AppFinderActionResult result);

    SettingsStore& m_settingsStore;
    AppCandidateProviding& m_candidateProvider;
    AppActivating& m_activator;
    CursorControlling& m_cursorController;
    std::unique_ptr<AppFinderOverlayWindowController> m_overlayController;
    std::unique_ptr<AppFinderCycleHotkeyRegistering> m_cycleHotkeyRegistrar;
    ActiveWindowFocusing& m_activeWindowFocusCoordinator;
    std::function<bool()> m_canUseActiveWindowFocus;
    std::function<void()> m_onAccessibilityPermissionRequired;
    CursorDisplayProvider m_cursorDisplayProvider;
    std::function<TimePoint()> m_now;
    ApplicationNameMatcher m_nameMatcher;
    QLoggingCategory m_log;

    std::optional<AppFinderActionResult> m_lastResult;

    // The running cycle.
    std::optional<QChar> m_lastInitial;
    std::vector<QString> m_lastCandidateIdentifiers;
    std::optional<TimePoint> m_lastInvocationTime;
    int m_cycleIndex = 0;
    // The display under the pointer at the cycle's first press; restored windows go there for the
    // whole cycle, even after the pointer has moved on.
    std::optional<DisplayInfo> m_frozenCursorDisplay;
};

}  // namespace lumaro
