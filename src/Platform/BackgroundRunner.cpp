#include "Platform/BackgroundRunner.h"

namespace lumaro {

BackgroundRunner::BackgroundRunner(QObject* parent)
    : QObject(parent)
{
}

BackgroundRunner::~BackgroundRunner()
{
    // Joined while this object can still take the workers' queued calls; destroying it then drops
    // them unrun.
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
    m_workers.emplace(
        generation, std::jthread([this, generation, work = std::move(work)](std::stop_token stopToken) {
            auto delivery = work(std::move(stopToken));
            QMetaObject::invokeMethod(
                this, [this, generation, delivery = std::move(delivery)] { finish(generation, delivery); },
                Qt::QueuedConnection);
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
