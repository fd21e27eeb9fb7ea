#pragma once

#include "DesktopTest.h"

#include "Platform/RootGeometry.h"

#include <QByteArray>
#include <QProcess>
#include <QRect>
#include <QString>

#include <chrono>
#include <optional>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace lumaro {

// A running lumaro-test-app (tests/desktop/apps): a window of another process with a line edit, a text area
// and a button, for tests that locate, activate and focus windows. Started with accessibility on unless
// hidden from it. The process is stopped and reaped when the object goes away.
class TestApp {
public:
    // `clientArea` in root pixels.
    TestApp(const QString& title, RootRect clientArea, bool minimized = false);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // Before start(): the program exposes no accessible tree. The test desktop has accessibility switched
    // on, so every Qt program would register on the accessibility bus; this one finds no bus to register on.
    void hideFromAccessibility() { m_isAccessible = false; }

    // Before start(): the instance half of the window's WM_CLASS, which a desktop entry's StartupWMClass
    // can name.
    void setInstanceName(const QString& name) { m_instanceName = name; }

    // Before start(): the window's controls in all. More than three puts them all, the line edit first,
    // into a scroll area as children of one widget; those past the first three are labels, buttons and
    // fields.
    void setControls(int count) { m_controls = count; }

    // Starts the program and waits until the window manager shows its window (or has minimized it) and,
    // unless hidden from accessibility, the application lists that window on the accessibility bus.
    bool start();

    qint32 processIdentifier() const { return qint32(m_process.processId()); }
    xcb_window_t window() const { return m_window; }

    // Sends one command line ("focus?") and returns the answer line; empty when none came.
    QByteArray ask(const QByteArray& command);
    // Waits until the widget of that name ("line-edit", "control-2001") has the keyboard focus and the
    // pointer lies on it.
    bool pointerReachesFocused(const QByteArray& widget, std::chrono::milliseconds timeout = stateTimeout);

    // The rectangle in an answer "focus <widget> <x> <y> <width> <height>", in root pixels.
    static std::optional<RootRect> answeredRect(const QByteArray& answer);

private:
    QByteArray readLine(int timeoutMilliseconds);
    bool isShownByWindowManager(xcb_ewmh_connection_t* ewmh, int screenNumber) const;
    bool waitForAccessibleWindow() const;

    QString m_title;
    RootRect m_clientArea;
    bool m_minimized;
    bool m_isAccessible = true;
    QString m_instanceName;
    int m_controls = 3;
    QProcess m_process;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

}  // namespace lumaro
