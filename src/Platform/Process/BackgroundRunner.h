#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <utility>
#include <vector>

namespace lumaro {

// Runs blocking jobs on worker threads for an object that lives on one thread, and hands each result
// back to that thread through a queued call. Only the newest job counts: starting a job or cancelling
// asks the jobs before it to stop and drops their results. A job checks its stop token between its
// blocking steps and never throws. The worker threads are kept: a job goes to one whose last job has its
// result, and only while every one is still busy (with a job asked to stop that has not noticed yet) to a
// new one.
// Destroying the runner stops its jobs and waits for them up to `abandonAfter`; a job still blocked then
// (on a hung bus, say) is abandoned to end by itself or with the process, and no completion runs once the
// runner is gone. An abandoned job outlives the runner's owner, so a job owns what it uses: it holds its
// collaborators by shared pointer, never by reference.
class BackgroundRunner : public QObject {
public:
    static constexpr std::chrono::milliseconds defaultAbandonAfter {250};

    explicit BackgroundRunner(
        std::chrono::milliseconds abandonAfter = defaultAbandonAfter, QObject* parent = nullptr);
    ~BackgroundRunner() override;

    BackgroundRunner(const BackgroundRunner&) = delete;
    BackgroundRunner& operator=(const BackgroundRunner&) = delete;

    // Runs `job(std::stop_token)` on a worker thread; `completion(result)` runs later on the runner's
    // thread, unless another start or a cancel came first.
    template <typename Job, typename Completion> void start(Job job, Completion completion)
    {
        launch([job = std::move(job), completion = std::move(completion)](std::stop_token stopToken) mutable {
            return Delivery(
                [completion = std::move(completion), result = job(std::move(stopToken))]() mutable {
                    completion(std::move(result));
                });
        });
    }

    // Ends the running job without a completion.
    void cancel();

    // Whether every job started has ended and had its completion run or dropped.
    bool isIdle() const { return m_unfinished == 0; }

private:
    using Delivery = std::function<void()>;
    // What the workers share with the runner, which may be gone when a worker ends.
    struct Shared;
    struct Worker;

    void launch(std::function<Delivery(std::stop_token)> work);
    void finish(std::uint64_t generation, const Delivery& delivery);

    std::chrono::milliseconds m_abandonAfter;
    std::shared_ptr<Shared> m_shared;
    std::uint64_t m_generation = 0;
    // Jobs started whose result has not come back yet.
    int m_unfinished = 0;
    // Asks the newest job to stop.
    std::stop_source m_stop;
    std::vector<std::unique_ptr<Worker>> m_workers;
};

}  // namespace lumaro
