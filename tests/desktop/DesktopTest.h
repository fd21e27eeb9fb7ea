#pragma once

#include "Models/DisplayInfo.h"
#include "Platform/RootGeometry.h"
#include "Platform/X11/X11Atoms.h"
#include "Platform/X11/X11Connection.h"
#include "Platform/X11/XcbReply.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace lumaro {

// Whether this process runs on the project's test desktop (tests/desktop/test-desktop.sh).
bool isOnTestDesktop();

// Whether the window manager has taken the window (shown or minimized): framed and in its client list.
bool isManagedWindow(xcb_ewmh_connection_t* ewmh, int screenNumber, xcb_window_t window);

// Runs a desktop tool (xdotool, xrandr, xprop, ...) to its end; its standard output, or none when it could
// not run or failed.
std::optional<QString> runTool(const QString& program, const QStringList& arguments);

// Where the X server has the pointer, in root pixels, as xdotool reads it.
std::optional<RootPoint> pointerPosition();

void PrintTo(const RootPoint& point, std::ostream* stream);

// Runs xdotool with the arguments; true when it succeeded.
bool xdotool(const QStringList& arguments);

// How long a test waits for a state the desktop is to reach. A wait ends as soon as the state holds, so this
// is generous: on a loaded machine a sanitizer build can take seconds to show a window or answer a key.
inline constexpr std::chrono::seconds stateTimeout {20};

// Processes Qt events until the condition holds; false when it still does not after the timeout.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = stateTimeout);

// Puts the monitors back as the test desktop arranges them (mode names from test-desktop.sh), however the
// test ends.
class MonitorLayoutRestorer {
public:
    MonitorLayoutRestorer() = default;
    MonitorLayoutRestorer(const MonitorLayoutRestorer&) = delete;
    MonitorLayoutRestorer& operator=(const MonitorLayoutRestorer&) = delete;
    ~MonitorLayoutRestorer();
};

// Base fixture of the desktop tests: skips the test off the test desktop, else connects to its X server.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;

    xcb_connection_t* connection() const { return m_connection.get(); }
    int screenNumber() const { return m_screenNumber; }
    xcb_window_t root() const;
    // The test connection's atom of that name.
    xcb_atom_t atom(std::string_view name) const { return m_atoms->atom(name); }
    // The window's _NET_WM_NAME.
    QString titleOf(xcb_window_t window) const;
    // A property of 32-bit values: CARDINAL, WINDOW or ATOM lists.
    std::vector<uint32_t> values(xcb_window_t window, const char* property, xcb_atom_t type) const;

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection {nullptr, &xcb_disconnect};
    int m_screenNumber = 0;
    std::unique_ptr<X11Atoms> m_atoms;
};

// A desktop test with an X connection of the program's own kind and the two monitors as the display
// provider reports them.
class MonitorsDesktopTest : public DesktopTest {
protected:
    void SetUp() override;

    const X11Connection& x11() const { return *m_x11; }
    const std::vector<DisplayInfo>& displays() const { return m_displays; }

private:
    std::unique_ptr<X11Connection> m_x11;
    std::vector<DisplayInfo> m_displays;
};

}  // namespace lumaro
