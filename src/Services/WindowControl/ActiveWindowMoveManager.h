#pragma once

#include "Models/AXWindowMoveResolution.h"
#include "Models/ActiveWindowMoveResult.h"
#include "Models/DisplayInfo.h"
#include "Models/Geometry.h"
#include "Models/ScreenDirection.h"
#include "Platform/Process/BackgroundRunner.h"
#include "Services/WindowControl/ActiveApplicationProviding.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumaro {

class AXWindowMoving;
class ActiveWindowFocusing;
struct ActiveWindowFocusResult;
class ScreenManager;

// Carries out the window commands on the active window of the frontmost application: move it to a
// numbered or the next or previous managed display, tile it to a half of its display, maximize it to
// its display's visible frame, or minimize it. Only the newest command publishes: each command stops
// the one before it and the focus return still running for it. A move, tile or maximize publishes
// once the focus return that follows it has ended. Every result goes to lastResult, the log and the
// result handler. Main thread only; the window work runs on worker threads, and shares the window mover
// with them: work abandoned on a hung window manager keeps it until the work ends.
class ActiveWindowMoveManager final : public QObject {
    Q_OBJECT

public:
    // Receives every published result with the display the command aimed at, when it has one.
    using ResultHandler
        = std::function<void(const ActiveWindowMoveResult&, const std::optional<DisplayInfo>&)>;

    ActiveWindowMoveManager(ScreenManager& screenManager, ActiveApplicationProviding& applicationProvider,
        std::shared_ptr<AXWindowMoving> windowMover, ActiveWindowFocusing& focusCoordinator,
        std::function<bool()> isAuthorized, ResultHandler onResult, QObject* parent = nullptr);

    // The newest published result; none before the first. Published through lastResultChanged and never
    // cleared.
    const std::optional<ActiveWindowMoveResult>& lastResult() const { return m_lastResult; }
    // Whether no command's window work is running or on its way back; the focus return is the
    // coordinator's.
    bool isIdle() const { return m_moveTask.isIdle(); }

    void moveActiveWindowToScreen(int screenNumber);
    void moveActiveWindowToAdjacentScreen(ScreenDirection direction);
    // Up is the top half, down the bottom half.
    void tileActiveWindow(ScreenDirection direction);
    void maximizeActiveWindow();
    void minimizeActiveWindow();

    // The managed display whose visible frame shares the largest area with the frame; the earlier
    // display on equal areas; none when no display shares any area with it.
    static std::optional<DisplayInfo> displayContainingMostOf(
        const Rect& frame, const std::vector<DisplayInfo>& managedDisplays);
    // The display after (right, down) or before (left, up) the one holding the frame, in the managed
    // list, wrapping around at both ends; none with fewer than two displays or when no display holds
    // the frame.
    static std::optional<DisplayInfo> adjacentDisplay(
        const Rect& frame, ScreenDirection direction, const std::vector<DisplayInfo>& managedDisplays);

signals:
    void lastResultChanged(const lumaro::ActiveWindowMoveResult& result);

private:
    // What a command that passed its early checks carries to its work.
    struct Request {
        std::int64_t generation = 0;
        ActiveApplication application;
        int reportedIndex = 1;
        ActiveWindowMovePlacement placement;
    };

    std::int64_t beginRequest();
    int lowestManagedIndex() const;
    void changeState(ActiveWindowMovePlacement placement);
    // Reads the window's frame first, then moves it onto the display the frame leads to.
    void moveFromCurrentFrame(const Request& request,
        std::function<std::optional<DisplayInfo>(const Rect& frame)> targetDisplay,
        ActiveWindowMoveOutcome noTargetOutcome);
    void runMove(const Request& request, const DisplayInfo& display);
    void complete(
        const AXWindowMoveResolution& resolution, const Request& request, const DisplayInfo& display);
    bool isCurrent(std::int64_t generation) const { return generation == m_generation; }
    void publish(int index, const std::optional<QString>& applicationName,
        const std::optional<DisplayInfo>& display, ActiveWindowMovePlacement placement,
        const ActiveWindowMoveOutcome& outcome);

    ScreenManager& m_screenManager;
    ActiveApplicationProviding& m_applicationProvider;
    std::shared_ptr<AXWindowMoving> m_windowMover;
    ActiveWindowFocusing& m_focusCoordinator;
    std::function<bool()> m_isAuthorized;
    ResultHandler m_onResult;
    QLoggingCategory m_log;
    std::int64_t m_generation = 0;
    // Runs the window work of the newest command; starting or cancelling drops the older command's answer.
    BackgroundRunner m_moveTask;
    std::optional<ActiveWindowMoveResult> m_lastResult;
};

}  // namespace lumaro
