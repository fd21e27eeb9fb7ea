#pragma once

#include "Platform/RootGeometry.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <array>
#include <cstdint>
#include <memory>

namespace lumaro {

// A top-level window of this process on its own X connection, placed where the test asks (user
// position), for the window manager to frame and list. Destroyed with the object.
class TestWindow {
public:
    // `type` is a _NET_WM_WINDOW_TYPE atom name such as "_NET_WM_WINDOW_TYPE_NORMAL".
    TestWindow(const char* type, int16_t x, int16_t y, uint16_t width, uint16_t height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // _NET_WM_STRUT_PARTIAL values, set before showing.
    void reserve(const std::array<uint32_t, 12>& strutPartial);
    // Minimum and maximum sizes of the client area (WM_NORMAL_HINTS), set before showing.
    void limitSize(
        uint16_t minimumWidth, uint16_t minimumHeight, uint16_t maximumWidth, uint16_t maximumHeight);
    // Maps the window and waits until the window manager lists and shows it.
    bool show();

    xcb_window_t id() const { return m_window; }
    // Where the client area is on the root window now.
    RootRect clientArea() const;

private:
    bool isManaged();

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection {nullptr, &xcb_disconnect};
    int m_screenNumber = 0;
    xcb_ewmh_connection_t m_ewmh {};
    xcb_window_t m_window = XCB_WINDOW_NONE;
    std::array<uint32_t, 18> m_sizeHints {};
};

}  // namespace lumaro
