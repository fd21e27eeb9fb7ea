/*
 * Pairs a repeating frame timer with a separate elapsed timer, so stopping the ticks leaves the
 * measured time running.
 */
#include "Services/Timing/AnimationClock.h"

namespace lumaro {

namespace {

constexpr std::chrono::milliseconds frameInterval {16};

}  // namespace

FrameAnimationClock::FrameAnimationClock(QObject* parent)
    : AnimationClock(parent)
{
    m_frames.setTimerType(Qt::PreciseTimer);
    m_frames.setInterval(frameInterval);
    connect(&m_frames, &QTimer::timeout, this, &AnimationClock::ticked);
}

std::chrono::milliseconds FrameAnimationClock::elapsed() const
{
    // Reads zero until the first start.
    return std::chrono::milliseconds(m_elapsed.isValid() ? m_elapsed.elapsed() : 0);
}

void FrameAnimationClock::start()
{
    m_elapsed.start();
    m_frames.start();
}

void FrameAnimationClock::setTicking(bool ticking)
{
    // Starting an active QTimer restarts its interval and would delay the next tick.
    if (!ticking)
        m_frames.stop();
    else if (!m_frames.isActive())
        m_frames.start();
}

}  // namespace lumaro
