#include "Platform/Ewmh/EwmhActivation.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace lumaro {

namespace {

constexpr std::chrono::milliseconds pollInterval {10};

}  // namespace

bool EwmhActivation::requestActivation(xcb_window_t window, xcb_timestamp_t timestamp) const
{
    const xcb_window_t current = activeWindow().value_or(XCB_WINDOW_NONE);
    xcb_ewmh_request_change_active_window(
        m_x11.ewmh(), m_x11.screenNumber(), window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, timestamp, current);
    return xcb_flush(m_x11.connection()) > 0 && !m_x11.hasError();
}

std::optional<xcb_window_t> EwmhActivation::activeWindow() const
{
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_ewmh_connection_t* ewmh = m_x11.ewmh();
    if (!xcb_ewmh_get_active_window_reply(
            ewmh, xcb_ewmh_get_active_window(ewmh, m_x11.screenNumber()), &window, nullptr)
        || window == XCB_WINDOW_NONE)
        return std::nullopt;
    return window;
}

bool EwmhActivation::waitForActiveWindow(
    std::span<const xcb_window_t> windows, std::chrono::milliseconds bound) const
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        const auto active = activeWindow();
        if (active && std::find(windows.begin(), windows.end(), *active) != windows.end())
            return true;
        if (std::chrono::steady_clock::now() >= deadline || m_x11.hasError())
            return false;
        std::this_thread::sleep_for(pollInterval);
    }
}

}  // namespace lumaro
