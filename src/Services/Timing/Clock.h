#pragma once

// Seam: time for blocking work; tests pass a manual clock.

#include <chrono>

namespace lumaro {

// Time for blocking work on a worker thread: reading it and sleeping the calling thread. Tests pass a
// clock whose time moves only when something sleeps.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    virtual void sleep(Duration duration) = 0;
};

// The monotonic system clock. Stateless, so one instance serves every thread.
class SteadyClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void sleep(Duration duration) override;
};

// A duration given in seconds, as configurations give them, on the clock's scale.
inline Clock::Duration clockDuration(double seconds)
{
    return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace lumaro
