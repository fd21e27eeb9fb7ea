#pragma once

#include "Models/ActiveWindowTarget.h"
#include "Models/CursorMoveResult.h"
#include "Models/DisplayInfo.h"
#include "Models/Geometry.h"
#include "Models/ScreenDirection.h"
#include "Services/Displays/CursorControlling.h"
#include "Services/Displays/WindowLocating.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace lumaro {

class ActiveWindowFocusing;
struct ActiveWindowFocusResult;
class ScreenManager;

// Carries out every pointer jump: to a screen number, to a display by identifier and to the nearest
// managed display in a direction. A jump lands on the display's centre, or on the focused control
// of its frontmost window through the focus coordinator. Main thread only.
class CursorMover final : public QObject {
    Q_OBJECT

public:
    // Without a focus coordinator every jump lands on the display's centre.
    CursorMover(ScreenManager& screenManager, CursorControlling& cursorController,
        WindowLocating& windowLocator, ActiveWindowFocusing* activeWindowFocusCoordinator,
        std::function<bool()> canUseActiveWindowFocus,
        std::function<void()> onAccessibilityPermissionRequired, std::function<void(Point)> onSuccessfulMove,
        std::function<void()> onDirectionalBoundary, QObject* parent = nullptr);

    // The outcome of the latest jump; none before the first. Published through lastResultChanged.
    const std::optional<CursorMoveResult>& lastResult() const { return m_lastResult; }

    // Each jump publishes its outcome and returns it.
    CursorMoveResult moveToScreen(int assignedIndex);
    CursorMoveResult moveToDisplay(const QString& id);
    CursorMoveResult moveToDirectionalScreen(ScreenDirection direction);

    // Whether a jump would find a target; neither publishes nor calls back.
    bool canMoveToScreen(int assignedIndex) const;
    bool canMoveIn(ScreenDirection direction) const;

    // The candidate whose frame centre lies strictly on that side of the current display's centre
    // and nearest to it; on equal distances the lower screen number, else the earlier candidate.
    static std::optional<DisplayInfo> directionalTarget(
        const DisplayInfo& current, ScreenDirection direction, const std::vector<DisplayInfo>& candidates);

signals:
    void lastResultChanged(const lumaro::CursorMoveResult& result);

private:
    std::optional<DisplayInfo> displayUnderPointer() const;
    CursorMoveResult moveTo(const DisplayInfo& display);
    CursorMoveResult focusWindow(const DisplayInfo& display, const ActiveWindowTarget& window);
    void finishFocus(const DisplayInfo& display, const ActiveWindowFocusResult& result);
    CursorMoveResult moveToScreenCenter(const DisplayInfo& display);
    void cancelRunningFocus();
    CursorMoveResult publish(const CursorMoveResult& result);

    ScreenManager& m_screenManager;
    CursorControlling& m_cursorController;
    WindowLocating& m_windowLocator;
    ActiveWindowFocusing* m_activeWindowFocusCoordinator;
    std::function<bool()> m_canUseActiveWindowFocus;
    std::function<void()> m_onAccessibilityPermissionRequired;
    std::function<void(Point)> m_onSuccessfulMove;
    std::function<void()> m_onDirectionalBoundary;
    std::optional<CursorMoveResult> m_lastResult;
};

}  // namespace lumaro
