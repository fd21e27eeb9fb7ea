#pragma once

#include "Services/Timing/AnimationClock.h"

namespace lumaro {

// An animation clock that moves only when a test advances it; each advance is one frame tick.
class ManualAnimationClock final : public AnimationClock {
public:
    std::chrono::milliseconds elapsed() const override { return m_now; }
    void start() override { m_now = {}; }
    void setTicking(bool ticking) override { m_ticking = ticking; }

    void advance(std::chrono::milliseconds duration)
    {
        m_now += duration;
        emit ticked();
    }
    bool isTicking() const { return m_ticking; }

private:
    std::chrono::milliseconds m_now {0};
    bool m_ticking = false;
};

}  // namespace lumaro
