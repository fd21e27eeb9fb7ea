#pragma once

#include "Services/Accessibility/ActiveWindowFocusing.h"

#include <optional>
#include <utility>
#include <vector>

namespace lumaro::testing {

// A focus coordinator that keeps one live request like the real one. With immediateResult set it
// completes each request before focus() returns; otherwise the test completes the live request
// later with complete(). A new request or cancelCurrent() abandons the live one.
class FakeActiveWindowFocusing final : public ActiveWindowFocusing {
public:
    void focus(const ActiveWindowFocusRequest& request, Completion completion) override
    {
        requests.push_back(request);
        if (immediateResult) {
            m_pending = nullptr;
            completion(*immediateResult);
        } else {
            m_pending = std::move(completion);
        }
    }

    void cancelCurrent() override
    {
        ++cancelCount;
        m_pending = nullptr;
    }

    bool hasPendingRequest() const { return static_cast<bool>(m_pending); }

    // Runs the live request's completion once; does nothing when none is live.
    void complete(const ActiveWindowFocusResult& result)
    {
        const Completion completion = std::exchange(m_pending, nullptr);
        if (completion)
            completion(result);
    }

    std::optional<ActiveWindowFocusResult> immediateResult;
    std::vector<ActiveWindowFocusRequest> requests;
    int cancelCount = 0;

private:
    Completion m_pending;
};

}  // namespace lumaro::testing
