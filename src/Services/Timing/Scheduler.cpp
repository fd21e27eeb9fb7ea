#include "Services/Timing/Scheduler.h"

#include <QTimer>

namespace lumaro {

namespace {

class TimerAction final : public ScheduledAction {
public:
    TimerAction(std::chrono::milliseconds delay, std::function<void()> action)
        : m_timer(new QTimer)
    {
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(action));
        m_timer->start(delay);
    }

    // The action may drop its own handle while the timer is still emitting, so the timer is stopped at
    // once but deleted only when control is back in the event loop.
    ~TimerAction() override
    {
        m_timer->stop();
        m_timer->deleteLater();
    }

private:
    QTimer* m_timer;
};

}  // namespace

std::unique_ptr<ScheduledAction> TimerScheduler::schedule(
    std::chrono::milliseconds delay, std::function<void()> action)
{
    return std::make_unique<TimerAction>(delay, std::move(action));
}

}  // namespace lumaro
