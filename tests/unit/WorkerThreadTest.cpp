/*
 * Checks the job queue of a worker thread: jobs run one after another on a single thread, leave
 * nothing behind once it is idle, and may outlive the worker. Latches hold a job at a known point,
 * so the order of events does not depend on timing.
 */
#include "Platform/Process/WorkerThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// A generous deadline, so that a loaded machine does not fail the test.
std::chrono::steady_clock::time_point soon()
{
    return std::chrono::steady_clock::now() + 10s;
}

}  // namespace

TEST(WorkerThreadTest, runsTheJobsInTurnOnOneThreadOfItsOwn)
{
    WorkerThread worker;
    std::mutex mutex;
    std::vector<std::pair<int, std::thread::id>> ran;
    auto release = std::make_shared<std::latch>(1);

    worker.run([&, release] {
        release->wait();
        const std::lock_guard lock(mutex);
        ran.emplace_back(1, std::this_thread::get_id());
    });
    worker.run([&] {
        const std::lock_guard lock(mutex);
        ran.emplace_back(2, std::this_thread::get_id());
    });
    // The first job still waits at the latch and this deadline has already passed, so the answer
    // has to be false.
    EXPECT_FALSE(worker.waitUntilIdle(std::chrono::steady_clock::now()));
    release->count_down();

    ASSERT_TRUE(worker.waitUntilIdle(soon()));
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].first, 1);
    EXPECT_EQ(ran[1].first, 2);
    EXPECT_EQ(ran[0].second, ran[1].second);
    EXPECT_NE(ran[0].second, std::this_thread::get_id());
}

TEST(WorkerThreadTest, whatAJobHoldsIsGoneOnceTheThreadIsIdle)
{
    WorkerThread worker;
    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = held;

    // Moving leaves the job as the only owner, so the pointer expires only once the job itself is
    // destroyed, not merely run.
    worker.run([held = std::move(held)] {});

    ASSERT_TRUE(worker.waitUntilIdle(soon()));
    EXPECT_TRUE(watch.expired());
}

TEST(WorkerThreadTest, aJobStillBlockedWhenTheWorkerGoesEndsByItselfLater)
{
    // Shared with the job, which may still be inside count_down when the test's wait returns and
    // its own pointers go.
    auto release = std::make_shared<std::latch>(1);
    auto ended = std::make_shared<std::latch>(1);
    auto worker = std::make_unique<WorkerThread>();
    worker->run([release, ended] {
        release->wait();
        ended->count_down();
    });

    // Returns while the job is blocked, instead of waiting for it.
    worker.reset();

    release->count_down();
    ended->wait();
}
