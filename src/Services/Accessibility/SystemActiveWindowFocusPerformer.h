#pragma once

#include "Models/ActiveWindowFocusRequest.h"
#include "Models/ActiveWindowFocusResult.h"
#include "Platform/AccessibilityTree.h"
#include "Platform/WindowSystem.h"
#include "Services/Accessibility/ActiveWindowFocusPerforming.h"
#include "Services/Timing/Clock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

namespace lumaro {

// Picks the window a request means, brings a minimized one back onto the display under the pointer for
// the App Finder, raises it and looks for the control that should receive typing: the focused text input,
// an editable input in the window's accessible tree or under a fixed set of probe points, or any focused
// control; else the window's centre. Window facts come from the window manager, controls from the
// application's accessible tree.
//
// Thread safety: the performer is immutable. Each resolution opens its own window system and accessible
// tree on the calling thread and lets them go at the end; trees may share a connection that is safe to
// use from every thread, and nothing else. The clock must be usable from every thread (SteadyClock is). A
// resolution abandoned on a hung bus may outlive whoever made the performer: the performer shares the
// clock, and the opener and the tree factory own what they use.
class SystemActiveWindowFocusPerformer final : public ActiveWindowFocusPerforming {
public:
    struct Configuration {
        // Longest wait for one answer of the application or the window system.
        float messageTimeout = 0.2f;
        // Deadline of one resolution, counted from its start.
        double operationTimeout = 0.9;
        // Longest a focused-control settle loop polls.
        double focusedElementSettleTimeout = 0.35;
        // Between two polls of a settle loop, and of the wait for a restored window.
        double focusedElementPollInterval = 0.03;
        // Children are fetched only for elements above this depth (the window has depth 0).
        int maximumTraversalDepth = 8;
        // Distinct elements the editable-input search examines, the window included.
        int maximumTraversalNodes = 240;
    };
    // Opens a window system for one resolution, whose calls wait at most the given time; none when there
    // is no display.
    using WindowSystemOpener
        = std::function<std::shared_ptr<WindowSystem>(std::chrono::milliseconds messageTimeout)>;
    // Makes the accessible tree for one resolution: each request waits at most the given time, and none
    // is made once the token asks to stop.
    using AccessibilityTreeFactory = std::function<std::shared_ptr<AccessibilityTree>(
        std::chrono::milliseconds messageTimeout, std::stop_token stop)>;

    SystemActiveWindowFocusPerformer(Configuration configuration, WindowSystemOpener openWindowSystem,
        AccessibilityTreeFactory makeAccessibilityTree, std::shared_ptr<Clock> clock);

    const Configuration& configuration() const { return m_configuration; }

    ActiveWindowFocusResolution resolve(
        const ActiveWindowFocusRequest& request, std::stop_token stop) override;

private:
    class Resolution;

    Configuration m_configuration;
    WindowSystemOpener m_openWindowSystem;
    AccessibilityTreeFactory m_makeAccessibilityTree;
    std::shared_ptr<Clock> m_clock;
};

}  // namespace lumaro
