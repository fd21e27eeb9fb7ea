#pragma once

#include "Models/Geometry.h"
#include "Platform/DesktopCoordinates.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumaro {

// How the window manager treats a client window, by its window type.
enum class WindowRole {
    normal,  // NORMAL or no type
    dialog,
    other,  // utility, toolbar, menu, splash, ...
};

struct ProcessWindow {
    std::uint32_t window = 0;
    WindowRole role = WindowRole::normal;

    friend bool operator==(const ProcessWindow&, const ProcessWindow&) = default;
};

// The client windows one process owns.
struct ProcessWindows {
    // The window with the keyboard focus, when the process owns it.
    std::optional<std::uint32_t> focused;
    std::vector<ProcessWindow> frontToBack;
};

// The window manager's maximized state of a window, per axis.
struct MaximizedState {
    bool vertical = false;
    bool horizontal = false;

    bool isMaximized() const { return vertical || horizontal; }
    friend bool operator==(const MaximizedState&, const MaximizedState&) = default;
};

// What a wait for the window manager's answer wakes on.
enum class WindowChange {
    frame,  // the window was moved or resized
    state,  // the window's state hints changed (minimized, maximized, ...)
};

// Other applications' windows as the window manager keeps them. Frames are outer frames (decorations
// included) in global desktop coordinates. Reads answer none when the window cannot be read; every call
// waits for the system at most for the message timeout it was made with. An instance belongs to the
// thread that uses it.
class WindowSystem {
public:
    using Window = std::uint32_t;

    virtual ~WindowSystem() = default;

    // The process's client windows, front to back, and its focused window.
    virtual ProcessWindows windowsOf(std::int32_t processIdentifier) = 0;

    // The conversion between root pixels and desktop coordinates for the main display as it is now;
    // none when that cannot be read.
    virtual std::optional<DesktopCoordinates> desktopCoordinates() = 0;

    // None as well when the main display has no positive height.
    virtual std::optional<Rect> frame(Window window) = 0;
    virtual std::optional<bool> isMinimized(Window window) = 0;
    virtual std::optional<bool> isFullScreen(Window window) = 0;
    virtual std::optional<MaximizedState> maximizedState(Window window) = 0;

    // Whether the window manager lets the window be moved, resized or minimized; false when that
    // cannot be asked.
    virtual bool isMovable(Window window) = 0;
    virtual bool isResizable(Window window) = 0;
    virtual bool isMinimizable(Window window) = 0;

    // Frame writes take the maximized state off first, so the window manager honours them. The frame's
    // top-left corner goes to the point (its top edge at point.y); a new size keeps that corner. A write
    // returns once the window manager has carried it out, or at the latest after the message timeout.
    // False when the request could not be made.
    virtual bool setTopLeft(Window window, Point topLeft) = 0;
    virtual bool setSize(Window window, Size size) = 0;
    // Puts the maximized state back (axes not in the state are left alone).
    virtual bool setMaximized(Window window, MaximizedState state) = 0;

    virtual bool minimize(Window window) = 0;
    // Brings a minimized window back and gives it the focus.
    virtual bool restore(Window window) = 0;
    // Raises the window above the others without restoring it.
    virtual bool raise(Window window) = 0;

    // Waits until the server reports such a change of the window, at most for the limit; a change it
    // reports before the last read is not waited for. False at once when the window cannot be watched,
    // so the caller waits the time by other means.
    virtual bool waitForChange(Window window, WindowChange change, std::chrono::microseconds limit)
    {
        (void)window;
        (void)change;
        (void)limit;
        return false;
    }
};

}  // namespace lumaro
