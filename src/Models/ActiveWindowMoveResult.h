#pragma once

#include "Models/ActiveWindowFocusResult.h"
#include "Models/ScreenDirection.h"

#include <QString>

#include <optional>
#include <utility>

namespace lumaro {

// What a window command asked for. Only tile carries a direction (up = top half, down = bottom half).
class ActiveWindowMovePlacement {
public:
    enum class Kind { tile, screen, maximize, minimize };

    static ActiveWindowMovePlacement tile(ScreenDirection direction)
    {
        return ActiveWindowMovePlacement(Kind::tile, direction);
    }
    static ActiveWindowMovePlacement screen() { return ActiveWindowMovePlacement(Kind::screen); }
    static ActiveWindowMovePlacement maximize() { return ActiveWindowMovePlacement(Kind::maximize); }
    static ActiveWindowMovePlacement minimize() { return ActiveWindowMovePlacement(Kind::minimize); }

    Kind kind() const { return m_kind; }
    std::optional<ScreenDirection> direction() const { return m_direction; }

    friend bool operator==(const ActiveWindowMovePlacement&, const ActiveWindowMovePlacement&) = default;

private:
    explicit ActiveWindowMovePlacement(Kind kind, std::optional<ScreenDirection> direction = std::nullopt)
        : m_kind(kind)
        , m_direction(direction)
    {
    }

    Kind m_kind;
    std::optional<ScreenDirection> m_direction;
};

enum class ActiveWindowMoveFailure {
    // No frontmost application, or it is this program or has terminated.
    noActiveApplication,
    noWindow,
    fullScreenWindow,
    minimizedWindow,
    positionNotSettable,
    // The placement needs a new size and the window's size cannot be set.
    resizeNotSupported,
    minimizeNotSupported,
    // The window's position or size cannot be read.
    windowFrameUnavailable,
    accessibilityTimedOut,
    // Writing the frame failed, or the window did not end up on the target display.
    accessibilityWriteFailed,
    // The window did not settle into the half-screen or maximize frame.
    layoutDidNotConverge,
};

// How a window command ended. Only moved carries the result of the focus return that followed,
// and only failed a failure.
class ActiveWindowMoveOutcome {
public:
    enum class Kind {
        moved,
        failed,
        minimized,
        permissionRequired,
        // No managed screen has the requested number.
        targetDisplayUnavailable,
        // There is no other managed screen to move to.
        adjacentDisplayUnavailable,
    };

    static ActiveWindowMoveOutcome moved(const ActiveWindowFocusResult& focus)
    {
        return ActiveWindowMoveOutcome(Kind::moved, focus, std::nullopt);
    }
    static ActiveWindowMoveOutcome failed(ActiveWindowMoveFailure failure)
    {
        return ActiveWindowMoveOutcome(Kind::failed, std::nullopt, failure);
    }
    static ActiveWindowMoveOutcome minimized() { return ActiveWindowMoveOutcome(Kind::minimized); }
    static ActiveWindowMoveOutcome permissionRequired()
    {
        return ActiveWindowMoveOutcome(Kind::permissionRequired);
    }
    static ActiveWindowMoveOutcome targetDisplayUnavailable()
    {
        return ActiveWindowMoveOutcome(Kind::targetDisplayUnavailable);
    }
    static ActiveWindowMoveOutcome adjacentDisplayUnavailable()
    {
        return ActiveWindowMoveOutcome(Kind::adjacentDisplayUnavailable);
    }

    Kind kind() const { return m_kind; }
    const std::optional<ActiveWindowFocusResult>& focus() const { return m_focus; }
    std::optional<ActiveWindowMoveFailure> failure() const { return m_failure; }

    friend bool operator==(const ActiveWindowMoveOutcome&, const ActiveWindowMoveOutcome&) = default;

private:
    explicit ActiveWindowMoveOutcome(Kind kind, std::optional<ActiveWindowFocusResult> focus = std::nullopt,
        std::optional<ActiveWindowMoveFailure> failure = std::nullopt)
        : m_kind(kind)
        , m_focus(focus)
        , m_failure(failure)
    {
    }

    Kind m_kind;
    std::optional<ActiveWindowFocusResult> m_focus;
    std::optional<ActiveWindowMoveFailure> m_failure;
};

// The result of a window command as the Windows page and the status card show it.
struct ActiveWindowMoveResult {
    // The screen number the result refers to; for a move to a numbered screen, the requested one.
    int targetScreenIndex = 0;
    std::optional<QString> applicationName;
    ActiveWindowMovePlacement placement;
    ActiveWindowMoveOutcome outcome;

    // The one-line English text of the result, shown as it is on the status card and the Windows page and
    // written to the log.
    QString feedbackMessage() const;

    friend bool operator==(const ActiveWindowMoveResult&, const ActiveWindowMoveResult&) = default;
};

}  // namespace lumaro
