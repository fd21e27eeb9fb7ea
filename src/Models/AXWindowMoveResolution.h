#pragma once

#include "Models/ActiveWindowMoveResult.h"
#include "Models/ActiveWindowTarget.h"

#include <optional>

namespace lumaro {

// What the window mover did with a move, tile or maximize: the window now has target.frame, or
// the failure. Only moved carries a target and only failed a failure.
class AXWindowMoveResolution {
public:
    enum class Kind { moved, failed };

    static AXWindowMoveResolution moved(const ActiveWindowTarget& target)
    {
        return AXWindowMoveResolution(Kind::moved, target, std::nullopt);
    }
    static AXWindowMoveResolution failed(ActiveWindowMoveFailure failure)
    {
        return AXWindowMoveResolution(Kind::failed, std::nullopt, failure);
    }

    Kind kind() const { return m_kind; }
    std::optional<ActiveWindowTarget> target() const { return m_target; }
    std::optional<ActiveWindowMoveFailure> failure() const { return m_failure; }

    friend bool operator==(const AXWindowMoveResolution&, const AXWindowMoveResolution&) = default;

private:
    AXWindowMoveResolution(
        Kind kind, std::optional<ActiveWindowTarget> target, std::optional<ActiveWindowMoveFailure> failure)
        : m_kind(kind)
        , m_target(target)
        , m_failure(failure)
    {
    }

    Kind m_kind;
    std::optional<ActiveWindowTarget> m_target;
    std::optional<ActiveWindowMoveFailure> m_failure;
};

// What the window mover did with a minimize: the minimized state was set as asked, or the failure.
class AXWindowStateResolution {
public:
    enum class Kind { failed, changed };

    static AXWindowStateResolution failed(ActiveWindowMoveFailure failure)
    {
        return AXWindowStateResolution(Kind::failed, failure);
    }
    static AXWindowStateResolution changed() { return AXWindowStateResolution(Kind::changed, std::nullopt); }

    Kind kind() const { return m_kind; }
    std::optional<ActiveWindowMoveFailure> failure() const { return m_failure; }

    friend bool operator==(const AXWindowStateResolution&, const AXWindowStateResolution&) = default;

private:
    AXWindowStateResolution(Kind kind, std::optional<ActiveWindowMoveFailure> failure)
        : m_kind(kind)
        , m_failure(failure)
    {
    }

    Kind m_kind;
    std::optional<ActiveWindowMoveFailure> m_failure;
};

}  // namespace lumaro
