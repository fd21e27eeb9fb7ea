#pragma once

// Seam: delayed actions on the main thread; tests pass a manual scheduler.

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace lumaro {

// A pending delayed action; destroying the handle cancels it.
class ScheduledAction {
public:
    virtual ~ScheduledAction() = default;
};

// Runs actions after a delay on the main thread. Services take it so tests can drive time by hand.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual std::unique_ptr<ScheduledAction> schedule(
        std::chrono::milliseconds delay, std::function<void()> action)
        = 0;
};

// Single-shot Qt timers on the main event loop.
class TimerScheduler final : public Scheduler {
public:
    std::unique_ptr<ScheduledAction> schedule(
        std::chrono::milliseconds delay, std::function<void()> action) override;
};

}  // namespace lumaro
