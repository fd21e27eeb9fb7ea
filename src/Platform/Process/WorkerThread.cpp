/*
 * Runs queued jobs one by one on a single thread. Thread and object share the queue and its flags
 * under one mutex, and one condition variable serves both directions: it tells the thread of new
 * jobs or the ending, and waiters of finished jobs.
 */
#include "Platform/Process/WorkerThread.h"

namespace lumaro {

WorkerThread::WorkerThread()
    : m_state(std::make_shared<State>())
    , m_thread([state = m_state] { serve(state); })
{
}

WorkerThread::~WorkerThread()
{
    bool isIdle = false;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->isEnding = true;
        // Read under the lock that sets isEnding: an idle thread has nothing left but to return,
        // so the join cannot wait for a job.
        isIdle = m_state->jobs.empty() && !m_state->isRunning;
    }
    m_state->changed.notify_all();
    if (isIdle)
        m_thread.join();
    else
        m_thread.detach();
}

void WorkerThread::run(std::function<void()> job)
{
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->jobs.push_back(std::move(job));
    }
    m_state->changed.notify_all();
}

bool WorkerThread::waitUntilIdle(std::chrono::steady_clock::time_point until) const
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_until(
        lock, until, [this] { return m_state->jobs.empty() && !m_state->isRunning; });
}

void WorkerThread::serve(const std::shared_ptr<State>& state)
{
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->changed.wait(lock, [&] { return !state->jobs.empty() || state->isEnding; });
        // An ending alone does not stop the loop; jobs still queued run first.
        if (state->jobs.empty())
            return;
        std::function<void()> job = std::move(state->jobs.front());
        state->jobs.pop_front();
        state->isRunning = true;
        // Unlocked while the job runs, so that run and waitUntilIdle can take the mutex meanwhile.
        lock.unlock();
        job();
        // What the job holds goes before the thread counts as idle.
        job = nullptr;
        lock.lock();
        state->isRunning = false;
        state->changed.notify_all();
    }
}

}  // namespace lumaro
