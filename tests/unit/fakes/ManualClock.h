#pragma once

#include "Services/Timing/Clock.h"

#include <functional>
#include <vector>

namespace lumaro {

// A clock whose time moves only when something sleeps on it (or a test advances it).
class ManualClock final : public Clock {
public:
    TimePoint now() const override { return m_now; }
    void sleep(Duration duration) override
    {
        sleeps.push_back(duration);
        m_now += duration;
        if (onSleep)
            onSleep();
    }
    void advance(Duration duration) { m_now += duration; }

    std::vector<Duration> sleeps;
    // Runs after every sleep, e.g. to cancel an operation part-way.
    std::function<void()> onSleep;

private:
    TimePoint m_now {};
};

}  // namespace lumaro
