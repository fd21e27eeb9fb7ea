#include "Platform/Process/BackgroundRunner.h"

#include "Platform/Process/WorkerThread.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace lumaro {

struct BackgroundRunner::Shared {
    std::mutex mutex;
    // None once the runner is being destroyed.
    BackgroundRunner* runner = nullptr;
};

struct BackgroundRunner::Worker {
    WorkerThread thread;
    // Set once the last job given to the thread has its result: what is left of that job cannot block, so
    // the next job may be queued behind it.
    std::shared_ptr<std::atomic<bool>> isReturning = std::make_shared<std::atomic<bool>>(true);
};

BackgroundRunner::BackgroundRunner(std::chrono::milliseconds abandonAfter, QObject* parent)
    : QObject(parent)
    , m_abandonAfter(abandonAfter)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->runner = this;
}

BackgroundRunner::~BackgroundRunner()
{
    cancel();
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->runner = nullptr;
    }
    const auto until = std::chrono::steady_clock::now() + m_abandonAfter;
    for (const auto& worker : m_workers)
        worker->thread.waitUntilIdle(until);
    // Joins the idle workers; the completions they queued are dropped with this object.
    m_workers.clear();
}

void BackgroundRunner::cancel()
{
    ++m_generation;
    m_stop.request_stop();
}

void BackgroundRunner::launch(std::function<Delivery(std::stop_token)> work)
{
    cancel();
    m_stop = std::stop_source();
    const auto generation = m_generation;
    ++m_unfinished;
    auto worker
        = std::ranges::find_if(m_workers, [](const auto& worker) { return worker->isReturning->load(); });
    if (worker == m_workers.end())
        worker = m_workers.insert(m_workers.end(), std::make_unique<Worker>());
    auto returning = std::make_shared<std::atomic<bool>>(false);
    (*worker)->isReturning = returning;
    (*worker)->thread.run([shared = m_shared, generation, stopToken = m_stop.get_token(),
                              work = std::move(work), returning = std::move(returning)] {
        auto delivery = work(stopToken);
        *returning = true;
        const std::lock_guard lock(shared->mutex);
        if (auto* runner = shared->runner) {
            QMetaObject::invokeMethod(
                runner,
                [runner, generation, delivery = std::move(delivery)] {
                    runner->finish(generation, delivery);
                },
                Qt::QueuedConnection);
        }
    });
}

void BackgroundRunner::finish(std::uint64_t generation, const Delivery& delivery)
{
    --m_unfinished;
    if (generation == m_generation)
        delivery();
}

}  // namespace lumaro
