#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

#include <xcb/xcb.h>

namespace lumaro {

// A real application installed on the machine (Qt Linguist, say), started with accessibility on as a user's
// desktop starts it, for tests that need a real accessible tree. The process is stopped and reaped when the
// object goes away.
class InstalledApplication {
public:
    // A program of Qt's own tools ("linguist"), found where this Qt keeps them.
    static QString qtTool(const QString& name);

    explicit InstalledApplication(QString program, QStringList arguments = {});
    ~InstalledApplication();
    InstalledApplication(const InstalledApplication&) = delete;
    InstalledApplication& operator=(const InstalledApplication&) = delete;

    // Starts the program and waits until the window manager shows a window of it.
    bool start();
    // Moves the window's frame to that top-left corner in root pixels and waits until it has moved.
    bool moveTo(int x, int y);

    qint64 processIdentifier() const { return m_process.processId(); }
    xcb_window_t window() const { return m_window; }

private:
    std::optional<xcb_window_t> shownWindow() const;

    QString m_program;
    QStringList m_arguments;
    QProcess m_process;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

}  // namespace lumaro
