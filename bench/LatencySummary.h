#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace lumaro {

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::duration<double, std::micro>;

// The spread of a set of latencies: nearest-rank percentiles, so every figure is one that was measured.
struct LatencySummary {
    std::size_t count = 0;
    Microseconds median {};
    Microseconds p90 {};
    Microseconds p99 {};
    Microseconds max {};

    static LatencySummary of(std::vector<Microseconds> samples);
};

}  // namespace lumaro
