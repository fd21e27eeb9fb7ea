#pragma once

#include "Models/AXWindowMoveResolution.h"
#include "Models/Geometry.h"
#include "Models/ScreenDirection.h"
#include "Platform/WindowSystem.h"
#include "Services/Timing/Clock.h"
#include "Services/WindowControl/AXWindowMoving.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace lumaro {

// Moves, tiles, maximizes and minimizes windows through the window manager, reads the frame back to
// verify a move and puts the window back where it was when the move cannot be verified.
//
// Thread safety: the mover is immutable. Each operation takes a window system of its own from the opener
// on the calling thread and gives it back at the end; the opener may keep its X connection for a later
// operation, but never hands one to two operations at once, so operations share nothing and may run on
// several worker threads at once. The clock must be usable from every thread (SteadyClock is). A command
// abandoned on a hung window manager may outlive whoever made the mover: the mover shares the clock, and
// the opener owns what it uses.
class SystemAXWindowMover final : public AXWindowMoving {
public:
    struct Configuration {
        // Longest wait for one answer of the window system.
        float messageTimeout = 0.2f;
        // Deadline of one operation, counted from its start.
        double operationTimeout = 1.5;
    };
    // A window system for one operation, whose calls wait at most the given time; none when there is
    // no display.
    using WindowSystemOpener
        = std::function<std::shared_ptr<WindowSystem>(std::chrono::milliseconds messageTimeout)>;

    SystemAXWindowMover(
        Configuration configuration, WindowSystemOpener openWindowSystem, std::shared_ptr<Clock> clock);

    const Configuration& configuration() const { return m_configuration; }

    AXWindowMoveResolution moveActiveWindow(
        std::int32_t processIdentifier, const Rect& targetVisibleFrame, std::stop_token stop) override;
    AXWindowMoveResolution arrangeActiveWindow(std::int32_t processIdentifier, const Rect& targetFrame,
        ScreenDirection direction, std::stop_token stop) override;
    AXWindowMoveResolution fillActiveWindow(
        std::int32_t processIdentifier, const Rect& targetFrame, std::stop_token stop) override;
    AXWindowStateResolution setActiveWindowMinimized(
        std::int32_t processIdentifier, bool minimized, std::stop_token stop) override;
    std::optional<Rect> activeWindowFrame(std::int32_t processIdentifier) override;

private:
    // What a move aims at: a display's visible frame, a half-screen tile, or the maximize frame.
    struct Placement {
        enum class Kind { display, exact, fill };
        Kind kind;
        Rect frame;
        ScreenDirection direction = ScreenDirection::left;
    };
    class Operation;

    AXWindowMoveResolution moveSynchronously(
        std::int32_t processIdentifier, const Placement& placement, std::stop_token stop) const;
    bool writeFirst(const Operation& operation, WindowSystem::Window window, const Placement& placement,
        const Rect& target, bool needsResize) const;
    void writeSecondPass(const Operation& operation, WindowSystem::Window window, const Placement& placement,
        const Rect& target) const;
    void settleFill(const Operation& operation, WindowSystem::Window window, const Rect& target) const;
    std::optional<Rect> verifiedFrame(
        const Operation& operation, WindowSystem::Window window, const Placement& placement) const;
    static bool accepts(const Placement& placement, const Rect& frame);
    std::shared_ptr<WindowSystem> openWindowSystem() const;

    Configuration m_configuration;
    WindowSystemOpener m_openWindowSystem;
    std::shared_ptr<Clock> m_clock;
};

}  // namespace lumaro
