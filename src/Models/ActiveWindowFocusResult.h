#pragma once

#include "Models/Geometry.h"

#include <optional>

namespace lumaro {

// Where the pointer went in the window: its focused or first editable control, or its centre.
enum class ActiveWindowFocusLanding { focusedElement, windowCenter };

enum class ActiveWindowFocusFailure {
    activationFailed,
    // The application's windows or controls could not be read.
    accessibilityQueryFailed,
    cursorMoveFailed,
};

// How a focus return ended. Only restoredToCursorDisplay carries a landing and only failed a failure.
class ActiveWindowFocusOutcome {
public:
    enum class Kind {
        // The minimized window was restored onto the target display, then the pointer landed.
        restoredToCursorDisplay,
        failed,
        focusedElement,
        windowCenterFallback,
        screenCenterFallback,
        cursorUnchanged,
        permissionRequired,
    };

    static ActiveWindowFocusOutcome restoredToCursorDisplay(ActiveWindowFocusLanding landing)
    {
        return ActiveWindowFocusOutcome(Kind::restoredToCursorDisplay, landing, std::nullopt);
    }
    static ActiveWindowFocusOutcome failed(ActiveWindowFocusFailure failure)
    {
        return ActiveWindowFocusOutcome(Kind::failed, std::nullopt, failure);
    }
    static ActiveWindowFocusOutcome focusedElement()
    {
        return ActiveWindowFocusOutcome(Kind::focusedElement);
    }
    static ActiveWindowFocusOutcome windowCenterFallback()
    {
        return ActiveWindowFocusOutcome(Kind::windowCenterFallback);
    }
    static ActiveWindowFocusOutcome screenCenterFallback()
    {
        return ActiveWindowFocusOutcome(Kind::screenCenterFallback);
    }
    static ActiveWindowFocusOutcome cursorUnchanged()
    {
        return ActiveWindowFocusOutcome(Kind::cursorUnchanged);
    }
    static ActiveWindowFocusOutcome permissionRequired()
    {
        return ActiveWindowFocusOutcome(Kind::permissionRequired);
    }

    Kind kind() const { return m_kind; }
    std::optional<ActiveWindowFocusLanding> landing() const { return m_landing; }
    std::optional<ActiveWindowFocusFailure> failure() const { return m_failure; }

    friend bool operator==(const ActiveWindowFocusOutcome&, const ActiveWindowFocusOutcome&) = default;

private:
    explicit ActiveWindowFocusOutcome(Kind kind,
        std::optional<ActiveWindowFocusLanding> landing = std::nullopt,
        std::optional<ActiveWindowFocusFailure> failure = std::nullopt)
        : m_kind(kind)
        , m_landing(landing)
        , m_failure(failure)
    {
    }

    Kind m_kind;
    std::optional<ActiveWindowFocusLanding> m_landing;
    std::optional<ActiveWindowFocusFailure> m_failure;
};

// What the performer found off the main thread: the outcome and where the pointer should go
// (none when it is to stay).
struct ActiveWindowFocusResolution {
    ActiveWindowFocusOutcome outcome;
    std::optional<Point> cursorPoint;

    friend bool operator==(const ActiveWindowFocusResolution&, const ActiveWindowFocusResolution&) = default;
};

// What a caller of a focus return receives. A present cursorPoint with cursorMoved false means the
// pointer move itself failed.
struct ActiveWindowFocusResult {
    ActiveWindowFocusOutcome outcome;
    std::optional<Point> cursorPoint;
    bool cursorMoved = false;

    friend bool operator==(const ActiveWindowFocusResult&, const ActiveWindowFocusResult&) = default;
};

}  // namespace lumaro
