#pragma once

#include "Services/Accessibility/SystemActiveWindowFocusPerformer.h"

#include <condition_variable>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace lumaro::testing {

// Answers each request with the resolution set for its process (cursorUnchanged when none is), from
// whichever thread calls it. A request for a held process waits until it is released or asked to stop,
// and then answers all the same, like a resolution that ends late. While hung, every request waits until
// the test's latch opens, stop or not, like a request on a hung bus; the latch is the test's, so it can
// open it once the performer is gone.
class FakeActiveWindowFocusPerformer final : public ActiveWindowFocusPerforming {
public:
    ActiveWindowFocusResolution resolve(
        const ActiveWindowFocusRequest& request, std::stop_token stop) override
    {
        std::shared_ptr<std::latch> hang;
        {
            const std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            hang = m_hangUntil;
        }
        if (hang)
            hang->wait();
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, stop, [&] { return !m_held.count(request.processIdentifier); });
        m_stopped.push_back(stop.stop_requested());
        const auto found = m_resolutions.find(request.processIdentifier);
        return found == m_resolutions.end()
            ? ActiveWindowFocusResolution {ActiveWindowFocusOutcome::cursorUnchanged(), std::nullopt}
            : found->second;
    }

    void setResolution(std::int32_t processIdentifier, ActiveWindowFocusResolution resolution)
    {
        std::lock_guard lock(m_mutex);
        m_resolutions.insert_or_assign(processIdentifier, std::move(resolution));
    }
    void hold(std::int32_t processIdentifier)
    {
        std::lock_guard lock(m_mutex);
        m_held.insert(processIdentifier);
    }
    void hangUntil(std::shared_ptr<std::latch> opened)
    {
        std::lock_guard lock(m_mutex);
        m_hangUntil = std::move(opened);
    }
    void release(std::int32_t processIdentifier)
    {
        std::lock_guard lock(m_mutex);
        m_held.erase(processIdentifier);
        m_changed.notify_all();
    }

    std::vector<ActiveWindowFocusRequest> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // For each answered request, in the order of the answers, whether it had been asked to stop.
    std::vector<bool> stopped() const
    {
        std::lock_guard lock(m_mutex);
        return m_stopped;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::map<std::int32_t, ActiveWindowFocusResolution> m_resolutions;
    std::set<std::int32_t> m_held;
    std::shared_ptr<std::latch> m_hangUntil;
    std::vector<ActiveWindowFocusRequest> m_requests;
    std::vector<bool> m_stopped;
};

}  // namespace lumaro::testing
