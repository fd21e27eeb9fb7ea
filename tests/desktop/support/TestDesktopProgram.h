#pragma once

#include <QString>

#include <string>

#include <xcb/xcb.h>

namespace lumaro {

// A program of the test desktop that a test switches on and off (test-desktop.sh COMMAND on|off), such as
// the compositing manager or the system tray. Each switch returns once the X server shows it (the program's
// `<selection><screen>` selection owned or free); one this object switched on and left on is switched off
// when it goes away, so a failing test does not leave it to the next, while one that ran before (started by a
// script for all its tests) keeps running.
class TestDesktopProgram {
public:
    TestDesktopProgram(
        xcb_connection_t* connection, int screenNumber, QString command, const std::string& selection);
    ~TestDesktopProgram();
    TestDesktopProgram(const TestDesktopProgram&) = delete;
    TestDesktopProgram& operator=(const TestDesktopProgram&) = delete;

    bool start();
    bool stop();
    bool isRunning() const;

private:
    bool switchTo(bool on);

    xcb_connection_t* m_connection;
    QString m_command;
    xcb_atom_t m_selection;
    bool m_started = false;
};

}  // namespace lumaro
