#pragma once

#include <xcb/xcb.h>

namespace lumaro {

// Starts the test desktop's XEmbed system tray for a test and stops it again. Each switch returns once the
// X server shows it (the `_NET_SYSTEM_TRAY_S<screen>` selection owned or free); a tray left running is
// stopped when this object goes away.
class TestTray {
public:
    TestTray(xcb_connection_t* connection, int screenNumber);
    ~TestTray();
    TestTray(const TestTray&) = delete;
    TestTray& operator=(const TestTray&) = delete;

    bool start();
    bool stop();
    bool isRunning() const;

private:
    bool switchTo(bool on);

    xcb_connection_t* m_connection;
    xcb_atom_t m_selection;
    bool m_started = false;
};

}  // namespace lumaro
