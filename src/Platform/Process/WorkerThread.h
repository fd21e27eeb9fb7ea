#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace lumaro {

// A thread kept for blocking jobs, which it runs one after another in the order given: handing a job over
// wakes the thread instead of starting one. Destroying it lets the thread end after the jobs it has: an idle
// thread is joined, one still busy (blocked on a hung bus, say) is left to end by itself, or with the
// process.
class WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues the job; it runs on the thread once the jobs before it have ended.
    void run(std::function<void()> job);
    // Waits until the thread has no job to run or running, at most until the time; whether it has none.
    bool waitUntilIdle(std::chrono::steady_clock::time_point until) const;

private:
    // What the thread shares with this object, which may be gone while an abandoned thread still runs.
    struct State {
        mutable std::mutex mutex;
        mutable std::condition_variable changed;
        std::deque<std::function<void()>> jobs;
        bool isRunning = false;
        bool isEnding = false;
    };

    static void serve(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

}  // namespace lumaro
