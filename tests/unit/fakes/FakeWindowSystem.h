/*
 * Answers window-system calls from public maps that a test fills, and applies writes to the same
 * state, so later reads see them. The y axis points up and maxY is a window's top edge, which is
 * why moving and resizing work out the bottom edge. Looking up an unknown window creates it with
 * the default state. The hook runs inside the recording step, before the call reads or changes the
 * window.
 */
#pragma once

#include "Platform/WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lumaro::testing {

// A window manager in memory. Writes take effect at once (sizes kept within a window's minimum and
// maximum) unless a window ignores them; every write is logged in order.
class FakeWindowSystem final : public WindowSystem {
public:
    struct FakeWindow {
        // None means unreadable; moving or resizing such a window still reports success but gives
        // it no frame.
        std::optional<Rect> frame;
        std::optional<bool> minimized = false;
        std::optional<bool> fullScreen = false;
        std::optional<MaximizedState> maximized = MaximizedState {};
        bool movable = true;
        bool resizable = true;
        bool minimizable = true;
        // The window manager keeps the size within these.
        Size minimumSize {1, 1};
        Size maximumSize {100000, 100000};
        // The write is still logged, reports success and ends a maximized state; only the frame
        // stays as it was.
        bool ignoresFrameWrites = false;
        // Applies to restore() as well: both calls report success and leave `minimized` alone.
        bool ignoresMinimize = false;
        // Frame reads answered from here first (none = unreadable), then from `frame`.
        std::deque<std::optional<Rect>> scriptedFrameReads;
    };

    ProcessWindows windowsOf(std::int32_t processIdentifier) override
    {
        record("windowsOf");
        const auto found = processes.find(processIdentifier);
        // Uses find() rather than operator[], so asking about an unknown process gives an empty
        // listing and adds no entry.
        return found == processes.end() ? ProcessWindows {} : found->second;
    }

    std::optional<DesktopCoordinates> desktopCoordinates() override
    {
        return mainDisplay ? std::optional(DesktopCoordinates(*mainDisplay)) : std::nullopt;
    }

    std::optional<Rect> frame(Window window) override
    {
        record("frame");
        FakeWindow& state = windows[window];
        // Each read uses up one scripted answer: with a rectangle and then none queued, the first
        // read returns the rectangle, the second is unreadable, and the third returns `frame`.
        // Writes do not touch the queue, so a move shows only once it is empty.
        if (!state.scriptedFrameReads.empty()) {
            const auto read = state.scriptedFrameReads.front();
            state.scriptedFrameReads.pop_front();
            return read;
        }
        return state.frame;
    }
    std::optional<bool> isMinimized(Window window) override { return windows[window].minimized; }
    std::optional<bool> isFullScreen(Window window) override { return windows[window].fullScreen; }
    std::optional<MaximizedState> maximizedState(Window window) override { return windows[window].maximized; }
    bool isMovable(Window window) override { return windows[window].movable; }
    bool isResizable(Window window) override { return windows[window].resizable; }
    bool isMinimizable(Window window) override { return windows[window].minimizable; }

    bool setTopLeft(Window window, Point topLeft) override
    {
        record("setTopLeft " + text(topLeft.x) + "," + text(topLeft.y));
        FakeWindow& state = windows[window];
        // Checked after recording, so a failed write still appears in writes(), but the window
        // does not move.
        if (failingWrites.count("setTopLeft"))
            return false;
        // Assigns through the optional: the window becomes not maximized, whereas assigning {} to
        // the optional itself would make the state unreadable.
        if (state.maximized)
            *state.maximized = {};
        // The top edge is given, so the bottom lies one height below: a window 300 high moved to y
        // 900 gets its bottom at 600.
        if (!state.ignoresFrameWrites && state.frame)
            state.frame = Rect(
                topLeft.x, topLeft.y - state.frame->height(), state.frame->width(), state.frame->height());
        return true;
    }

    bool setSize(Window window, Size size) override
    {
        record("setSize " + text(size.width) + "x" + text(size.height));
        FakeWindow& state = windows[window];
        if (failingWrites.count("setSize"))
            return false;
        if (state.maximized)
            *state.maximized = {};
        if (!state.ignoresFrameWrites && state.resizable && state.frame) {
            // A request outside the limits still reports success: with a minimum width of 400,
            // asking for 250 gives 400, which a caller learns only by reading the frame. Each
            // minimum must not exceed its maximum, or std::clamp is undefined.
            const double width = std::clamp(size.width, state.minimumSize.width, state.maximumSize.width);
            const double height = std::clamp(size.height, state.minimumSize.height, state.maximumSize.height);
            // Keeps the top-left corner in place: with the top at 900, growing from 300 to 500
            // high moves the bottom from 600 to 400.
            state.frame = Rect(state.frame->minX(), state.frame->maxY() - height, width, height);
        }
        return true;
    }

    bool setMaximized(Window window, MaximizedState maximized) override
    {
        record(std::string("setMaximized") + (maximized.vertical ? " vertical" : "")
            + (maximized.horizontal ? " horizontal" : ""));
        // Replaces both directions at once and leaves the frame unchanged.
        windows[window].maximized = maximized;
        return true;
    }

    bool minimize(Window window) override
    {
        record("minimize");
        if (failingWrites.count("minimize"))
            return false;
        if (!windows[window].ignoresMinimize)
            windows[window].minimized = true;
        return true;
    }

    bool restore(Window window) override
    {
        record("restore");
        if (failingWrites.count("restore"))
            return false;
        if (!windows[window].ignoresMinimize)
            windows[window].minimized = false;
        return true;
    }

    bool raise(Window) override
    {
        record("raise");
        return true;
    }

    // The writes in order (frame reads and listing left out).
    std::vector<std::string> writes() const
    {
        std::vector<std::string> result;
        // Filters by exact text, so a read that gets its own record() call has to be added here or
        // it counts as a write.
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
            [](const std::string& call) { return call != "frame" && call != "windowsOf"; });
        return result;
    }

    std::map<std::int32_t, ProcessWindows> processes;
    std::map<Window, FakeWindow> windows;
    // The main display in root pixels; none when it cannot be read.
    std::optional<RootRect> mainDisplay = RootRect {0, 0, 1920, 1080};
    // Names of writes that report failure ("setSize", "setTopLeft", "minimize", "restore").
    std::set<std::string> failingWrites;
    std::vector<std::string> calls;
    // Runs after each call is recorded, e.g. to cancel an operation at a given write.
    std::function<void(const std::string&)> onCall;

private:
    void record(const std::string& call)
    {
        calls.push_back(call);
        if (onCall)
            onCall(call);
    }
    static std::string text(double value)
    {
        // std::to_string gives six decimals: "100.500000" becomes "100.5", and "100.000000"
        // becomes "100." and then "100". The point keeps the zeros of the whole number from being
        // stripped.
        std::string result = std::to_string(value);
        result.erase(result.find_last_not_of('0') + 1);
        if (result.back() == '.')
            result.pop_back();
        return result;
    }
};

}  // namespace lumaro::testing
