#pragma once

#include "X11Windows.h"

#include "Models/DisplayInfo.h"
#include "Platform/DesktopCoordinates.h"
#include "Platform/RootGeometry.h"
#include "Platform/X11/X11Atoms.h"
#include "Platform/X11/X11Connection.h"
#include "Platform/X11/XcbReply.h"

#include <QProcess>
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

// The test desktop's monitors in root pixels, as test-desktop.sh arranges them: the primary at the origin,
// the second to its right. No panel reserves any of them, so a window maximized on one fills it.
inline const QRect monitor1 {0, 0, 1920, 1080};
inline const QRect monitor2 {1920, 0, 1280, 1024};

// The test desktop in desktop coordinates: its main display, DUMMY0, sits at the root origin.
inline const DesktopCoordinates desktopCoordinates(RootRect {0, 0, 1920, 1080});

// How long the program's parts under test wait for another process to answer (the X server, the
// accessibility bus, an application).
inline constexpr std::chrono::milliseconds messageTimeout {200};

// How long a part under test may take to give up on a peer that answers nothing: a few requests of the
// message timeout each, with room for the sanitizers on a loaded machine, and well short of the 25 s QtDBus
// waits for a request left without a timeout of its own.
inline constexpr std::chrono::milliseconds giveUpBound = 25 * messageTimeout;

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

// Keys held down with xdotool ("ctrl+alt+super+c") until released, at the latest when this goes away: a test
// that ends early leaves no key down for the next.
class HeldKeys {
public:
    explicit HeldKeys(const QString& keys);
    ~HeldKeys() { release(); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    bool held() const { return m_held; }
    // True once xdotool has let the keys go.
    bool release();

private:
    QString m_keys;
    bool m_held = false;
};

// The active window's name, as xdotool reads it; empty when no window is active.
QString activeWindowName();

// The shown client window of exactly that name, as xdotool finds it: its id in decimal.
std::optional<QString> shownWindow(const QString& name);

// How long a test waits for a state the desktop is to reach. A wait ends as soon as the state holds, so this
// is generous: on a loaded machine a sanitizer build can take seconds to show a window or answer a key.
inline constexpr std::chrono::seconds stateTimeout {20};

// How long a program a test starts may take to come up (a window of thousands of controls under the
// sanitizers beside a full processor took over 10 s), and to end once asked.
inline constexpr int programStartTimeoutMilliseconds = 30000;
inline constexpr int programStopTimeoutMilliseconds = 3000;

// Waits for a program that was asked to end; one that does not end in time is killed, so none outlives its
// test.
void waitForEndOrKill(QProcess& process);

// Processes Qt events until the condition holds; false when it still does not after the timeout.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = stateTimeout);

// How long a test waits for an answer on D-Bus, where a hung peer would otherwise hold it for 25 seconds.
inline constexpr int dbusTimeoutMilliseconds = 2000;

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

    // What the X server says about windows (X11Windows.h), asked on the test's connection.
    std::vector<TopLevelWindow> topLevelWindows() const
    {
        return lumaro::topLevelWindows(connection(), root());
    }
    // The viewable top-level windows of that title.
    std::vector<TopLevelWindow> shownTopLevelWindows(const QString& title) const;
    bool isViewable(xcb_window_t window) const { return lumaro::isViewable(connection(), window); }
    QRect rootGeometry(xcb_window_t window) const
    {
        return lumaro::rootGeometry(connection(), root(), window);
    }
    // The window's client area and the window manager's frame around it, in root pixels.
    QRect rootOuterFrame(xcb_window_t window) const;
    xcb_window_t inputFocus() const { return lumaro::inputFocus(connection()); }
    // The window manager's _NET_ACTIVE_WINDOW.
    xcb_window_t activeWindow() const;
    xcb_keycode_t keycodeOf(uint32_t keysym) const { return lumaro::keycodeOf(connection(), keysym); }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection {nullptr, &xcb_disconnect};
    int m_screenNumber = 0;
    std::unique_ptr<X11Atoms> m_atoms;
};

// A desktop test with an X connection of the program's own kind, for the program's classes under test.
class X11ConnectionDesktopTest : public DesktopTest {
protected:
    void SetUp() override;

    const X11Connection& x11() const { return *m_x11; }

private:
    std::unique_ptr<X11Connection> m_x11;
};

// An X11ConnectionDesktopTest with the two monitors as the display provider reports them.
class MonitorsDesktopTest : public X11ConnectionDesktopTest {
protected:
    void SetUp() override;

    const std::vector<DisplayInfo>& displays() const { return m_displays; }

private:
    std::vector<DisplayInfo> m_displays;
};

}  // namespace lumaro
