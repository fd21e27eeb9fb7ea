#pragma once

#include <xcb/xcb.h>

namespace lumaro {

// Switches the test desktop's compositing manager on and off for a test. Each switch returns once the X
// server shows it (the `_NET_WM_CM_S<screen>` selection owned or free); one left on is switched off when
// this object goes away, so a failing test does not leave it to the next.
class TestCompositor {
public:
    TestCompositor(xcb_connection_t* connection, int screenNumber);
    ~TestCompositor();
    TestCompositor(const TestCompositor&) = delete;
    TestCompositor& operator=(const TestCompositor&) = delete;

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
