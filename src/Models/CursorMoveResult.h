#pragma once

#include "Models/Geometry.h"
#include "Models/ScreenDirection.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace lumaro {

// The outcomes of one pointer jump, one struct per case.
namespace cursor_move {

// The pointer now is at point on the display, moved there directly or by the focus coordinator.
struct Moved {
    std::uint32_t displayID = 0;
    std::optional<int> assignedIndex;
    Point point;
    friend bool operator==(const Moved&, const Moved&) = default;
};

// The focus coordinator is still bringing the pointer to the display's frontmost window.
struct Focusing {
    std::uint32_t displayID = 0;
    std::optional<int> assignedIndex;
    friend bool operator==(const Focusing&, const Focusing&) = default;
};

// No managed display holds the screen number.
struct ScreenUnavailable {
    int index = 0;
    friend bool operator==(const ScreenUnavailable&, const ScreenUnavailable&) = default;
};

// No connected display has the decimal identifier.
struct DisplayUnavailable {
    QString id;
    friend bool operator==(const DisplayUnavailable&, const DisplayUnavailable&) = default;
};

// Landing on the focused control needs the Accessibility permission.
struct PermissionRequired {
    std::uint32_t displayID = 0;
    friend bool operator==(const PermissionRequired&, const PermissionRequired&) = default;
};

// No managed display lies in the direction.
struct NoDirectionalTarget {
    ScreenDirection direction = ScreenDirection::left;
    friend bool operator==(const NoDirectionalTarget&, const NoDirectionalTarget&) = default;
};

// Warping the pointer onto the display failed.
struct MovementFailed {
    std::uint32_t displayID = 0;
    friend bool operator==(const MovementFailed&, const MovementFailed&) = default;
};

// The pointer is on no connected display.
struct CurrentDisplayUnavailable {
    friend bool operator==(const CurrentDisplayUnavailable&, const CurrentDisplayUnavailable&) = default;
};

// Fewer than two displays are managed, so there is no direction to jump in.
struct SingleManagedDisplay {
    friend bool operator==(const SingleManagedDisplay&, const SingleManagedDisplay&) = default;
};

}  // namespace cursor_move

using CursorMoveResult = std::variant<cursor_move::Moved, cursor_move::Focusing,
    cursor_move::ScreenUnavailable, cursor_move::DisplayUnavailable, cursor_move::PermissionRequired,
    cursor_move::NoDirectionalTarget, cursor_move::MovementFailed, cursor_move::CurrentDisplayUnavailable,
    cursor_move::SingleManagedDisplay>;

}  // namespace lumaro
