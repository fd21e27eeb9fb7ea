/*
 * Checks that a runner executes a job away from its own thread, delivers the result on that
 * thread, and drops the result of a job that was replaced, cancelled or outlived its runner. Some
 * jobs return at once, others block on their stop token, and a shared flag that travels with the
 * blocking ones tells when a job and its result are gone. Completions arrive while the test thread
 * handles events, which is why the tests wait with qWaitFor or processEvents and not with a plain
 * sleep.
 */
#include "Platform/Process/BackgroundRunner.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace lumaro;

namespace {

// The predicate is constantly false, so a stop request is the one thing that ends this wait. It
// takes condition_variable_any because the plain condition_variable has no wait that accepts a
// stop token.
void waitForStop(const std::stop_token& stopToken)
{
    std::mutex mutex;
    std::condition_variable_any neverNotified;
    std::unique_lock lock(mutex);
    neverNotified.wait(lock, stopToken, [] { return false; });
}

// A job that blocks until it is asked to stop and then returns a value the test watches: once the
// value has expired, the job has ended and its queued completion has run or been dropped.
struct StoppableJob {
    std::shared_ptr<std::atomic<bool>> sawStop = std::make_shared<std::atomic<bool>>(false);
    // Must stay below sawStop: members are initialised in declaration order, and this one observes
    // that pointer.
    std::weak_ptr<std::atomic<bool>> watch = sawStop;

    // The closure and the value it returns both hold the flag, so the watch expires after the
    // closure, the returned result and the test's own reference are all gone.
    auto job()
    {
        return [sawStop = sawStop](std::stop_token stopToken) {
            waitForStop(stopToken);
            *sawStop = true;
            return sawStop;
        };
    }

    // Lets go of the test's own reference, so that `hasEnded` can tell.
    bool didSeeStop()
    {
        // Read before the reset. Afterwards sawStop is null, so this can be called once per job
        // and sawStop must not be dereferenced again.
        const bool seen = *sawStop;
        sawStop.reset();
        return seen;
    }
    bool hasEnded() const { return watch.expired(); }
};

}  // namespace

TEST(BackgroundRunnerTest, runsTheJobOnAnotherThreadAndCompletesOnTheRunnersThread)
{
    BackgroundRunner runner;
    QThread* jobThread = nullptr;
    QThread* completionThread = nullptr;
    std::optional<int> result;

    // Capturing locals by reference works here because the wait below keeps this frame alive until
    // the completion has run.
    runner.start(
        [&](std::stop_token) {
            jobThread = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            completionThread = QThread::currentThread();
            result = value;
        });

    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 42);
    EXPECT_EQ(completionThread, runner.thread());
    EXPECT_NE(jobThread, runner.thread());
}

TEST(BackgroundRunnerTest, aNewerJobStopsTheOlderOneWhoseResultIsDropped)
{
    BackgroundRunner runner;
    StoppableJob older;
    bool olderCompleted = false;
    std::optional<int> newer;

    runner.start(older.job(), [&](auto) { olderCompleted = true; });
    runner.start([](std::stop_token) { return 7; }, [&](int value) { newer = value; });

    ASSERT_TRUE(QTest::qWaitFor([&] { return newer.has_value(); }));
    EXPECT_EQ(*newer, 7);
    // The older job wakes on its stop in its own thread's time, which may come after the newer job's result.
    ASSERT_TRUE(QTest::qWaitFor([&] { return older.sawStop->load(); }));
    EXPECT_TRUE(older.didSeeStop());
    // Can succeed only after didSeeStop has released the test's reference, and it must come before
    // the next check: until the job has ended, a late completion could still be on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return older.hasEnded(); }));
    EXPECT_FALSE(olderCompleted);
}

TEST(BackgroundRunnerTest, cancellingStopsTheJobWithoutACompletion)
{
    BackgroundRunner runner;
    StoppableJob job;
    bool completed = false;

    runner.start(job.job(), [&](auto) { completed = true; });
    runner.cancel();

    ASSERT_TRUE(QTest::qWaitFor([&] { return job.sawStop->load(); }));
    EXPECT_TRUE(job.didSeeStop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return job.hasEnded(); }));
    EXPECT_FALSE(completed);
}

TEST(BackgroundRunnerTest, aCompletionMayStartTheNextJob)
{
    BackgroundRunner runner;
    std::optional<int> second;

    runner.start([](std::stop_token) { return 1; },
        [&](int first) {
            // Starts a job on the runner that is still calling this completion. The first result,
            // 1, is captured by value, so the second job returns 2.
            runner.start([first](std::stop_token) { return first + 1; }, [&](int value) { second = value; });
        });

    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }));
    EXPECT_EQ(*second, 2);
}

TEST(BackgroundRunnerTest, aJobAfterAnEndedOneRunsOnTheSameKeptThread)
{
    BackgroundRunner runner;
    std::vector<std::thread::id> threads;
    const auto run = [&] {
        std::optional<std::thread::id> thread;
        runner.start([](std::stop_token) { return std::this_thread::get_id(); },
            [&](std::thread::id id) { thread = id; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return thread.has_value(); }));
        // After a timeout this stores a default id and not an empty optional's value. Two such ids
        // are equal, but the expectation above has then already failed.
        threads.push_back(thread.value_or(std::thread::id()));
    };

    run();
    run();

    EXPECT_EQ(threads[0], threads[1]);
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST(BackgroundRunnerTest, destroyingTheRunnerStopsAndAwaitsItsJobAndNothingCompletesAfterwards)
{
    auto runner = std::make_unique<BackgroundRunner>();
    StoppableJob job;
    bool completed = false;
    runner->start(job.job(), [&](auto) { completed = true; });

    runner.reset();

    // Checked without any waiting, so the destructor itself must have stopped the job and waited
    // for its end.
    EXPECT_TRUE(job.didSeeStop());
    EXPECT_TRUE(job.hasEnded());
    // Gives a completion left in the event queue the chance to run and be noticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(completed);
}

TEST(BackgroundRunnerTest, aJobStillBlockedWhenTheRunnerGoesIsAbandonedAndNeverCompletes)
{
    auto runner = std::make_unique<BackgroundRunner>(std::chrono::milliseconds(0));
    // A job blocked where no stop request reaches it, like a call on a hung bus.
    auto release = std::make_shared<std::latch>(1);
    // Both latches are shared with the job, because its thread may still be inside count_down when
    // this test returns.
    auto ended = std::make_shared<std::latch>(1);
    bool completed = false;
    runner->start(
        [release, ended](std::stop_token) {
            release->wait();
            ended->count_down();
            return 1;
        },
        [&](int) { completed = true; });

    // Has to return while the job is blocked. The release comes afterwards, so a destructor that
    // waited for the job's end would hang here.
    runner.reset();

    release->count_down();
    ended->wait();
    QCoreApplication::processEvents();
    EXPECT_FALSE(completed);
}
