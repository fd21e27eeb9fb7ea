#pragma once

#include "DesktopObserver.h"

#include <xcb/xcb.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace lumaro {

// The least any program can do for a jump: a plain xcb client that grabs the chords and warps the pointer
// on each press, with no toolkit, no checks and no overlay. It shows what the X server and the harness
// cost by themselves.
class BareJumper {
public:
    // Each chord's modifier mask and keycode with the point it jumps to; grabs them before returning.
    static std::unique_ptr<BareJumper> start(
        std::uint16_t modifiers, const std::vector<std::pair<xcb_keycode_t, RootPoint>>& jumps);
    ~BareJumper();
    BareJumper(const BareJumper&) = delete;
    BareJumper& operator=(const BareJumper&) = delete;

private:
    BareJumper(xcb_connection_t* connection, xcb_window_t root,
        std::vector<std::pair<xcb_keycode_t, RootPoint>> jumps);
    void serve();

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    std::vector<std::pair<xcb_keycode_t, RootPoint>> m_jumps;
    std::atomic<bool> m_isStopped = false;
    std::thread m_thread;
};

}  // namespace lumaro
