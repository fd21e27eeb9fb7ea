#pragma once

#include "Platform/X11/X11Connection.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumaro {

// The process that owns each window, in order: its X-Resource client, else its _NET_WM_PID, which the
// client sets itself and may leave out; none where neither names one. Both are asked at once, in one round
// trip with whatever was sent before. With a deadline it waits at most until then, and an answer that comes
// later counts as none.
std::vector<std::optional<std::int32_t>> windowOwners(const X11Connection& x11,
    const std::vector<xcb_window_t>& windows,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

}  // namespace lumaro
