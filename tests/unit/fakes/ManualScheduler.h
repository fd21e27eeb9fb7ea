/*
 * Keeps delayed actions by id with their due times and runs them inside advance(), on the caller's
 * thread. Destroying the handle from schedule() removes an action that has not run, so callers
 * have to keep it, and the scheduler has to outlive it.
 */
#pragma once

#include "Services/Timing/Scheduler.h"

#include <chrono>
#include <map>

namespace lumaro {

// A scheduler whose time moves only when a test advances it.
class ManualScheduler final : public Scheduler {
public:
    std::unique_ptr<ScheduledAction> schedule(
        std::chrono::milliseconds delay, std::function<void()> action) override
    {
        const int id = m_nextId++;
        m_pending[id] = {m_now + delay, std::move(action)};
        return std::make_unique<Handle>(*this, id);
    }

    // Runs every action that falls due within the next `duration`, in order of their due times.
    void advance(std::chrono::milliseconds duration)
    {
        const auto end = m_now + duration;
        for (;;) {
            auto next = m_pending.end();
            // Searched afresh each turn, since an action may schedule or cancel others. The strict
            // < makes equal due times run in scheduling order.
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
                if (it->second.due <= end && (next == m_pending.end() || it->second.due < next->second.due))
                    next = it;
            if (next == m_pending.end())
                break;
            // Set before the action runs, so new delays count from its due time: in advance(100)
            // from 0, an action due at 30 that schedules another after 50 gets it run at 80.
            m_now = next->second.due;
            auto action = std::move(next->second.action);
            m_pending.erase(next);
            action();
        }
        m_now = end;
    }

    std::size_t pendingCount() const { return m_pending.size(); }

private:
    struct Entry {
        std::chrono::milliseconds due;
        std::function<void()> action;
    };

    class Handle final : public ScheduledAction {
    public:
        Handle(ManualScheduler& scheduler, int id)
            : m_scheduler(scheduler)
            , m_id(id)
        {
        }
        ~Handle() override { m_scheduler.m_pending.erase(m_id); }

    private:
        ManualScheduler& m_scheduler;
        int m_id;
    };

    std::chrono::milliseconds m_now {0};
    int m_nextId = 0;
    std::map<int, Entry> m_pending;
};

}  // namespace lumaro
