#include "Platform/Process/BackgroundRunner.h"

#include <condition_variable>
#include <mutex>
#include <set>

namespace lumaro {

struct BackgroundRunner::Shared {
    std::mutex mutex;
    std::condition_variable workerEnded;
    // None once the runner is being destroyed.
    BackgroundRunner* runner = nullptr;
    std::set<std::uint64_t> runningWorkers;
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
    std::unique_lock lock(m_shared->mutex);
    m_shared->runner = nullptr;
    m_shared->workerEnded.wait_for(lock, m_abandonAfter, [this] { return m_shared->runningWorkers.empty(); });
    for (auto& [generation, worker] : m_workers) {
        if (m_shared->runningWorkers.contains(generation))
            worker.detach();
    }
    lock.unlock();
    // Joins the workers that ended; the completions they queued are dropped with this object.
    m_workers.clear();
}

void BackgroundRunner::cancel()
{
    ++m_generation;
    for (auto& [generation, worker] : m_workers)
        worker.request_stop();
}

void BackgroundRunner::launch(std::function<Delivery(std::stop_token)> work)
{
    cancel();
    const auto generation = m_generation;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->runningWorkers.insert(generation);
    }
    m_workers.emplace(generation,
        std::jthread([shared = m_shared, generation, work = std::move(work)](std::stop_token stopToken) {
            auto delivery = work(std::move(stopToken));
            const std::lock_guard lock(shared->mutex);
            if (auto* runner = shared->runner) {
                QMetaObject::invokeMethod(
                    runner,
                    [runner, generation, delivery = std::move(delivery)] {
                        runner->finish(generation, delivery);
                    },
                    Qt::QueuedConnection);
            }
            shared->runningWorkers.erase(generation);
            shared->workerEnded.notify_all();
        }));
}

void BackgroundRunner::finish(std::uint64_t generation, const Delivery& delivery)
{
    // The worker has nothing left to do but return.
    m_workers.erase(generation);
    if (generation == m_generation)
        delivery();
}

}  // namespace lumaro
