#pragma once

#include "Services/WindowControl/SystemAXWindowMover.h"

#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lumaro::testing {

// A window mover that answers what the test set and records every call. Calls come on worker threads.
// While held, every operation but the frame read waits until it is let go or asked to stop, and then
// answers. While hung, every call waits until the test's latch opens, stop or not, like a call to a hung
// window manager; the latch is the test's, so it can open it once the mover is gone.
class FakeAXWindowMoving final : public AXWindowMoving {
public:
    struct Call {
        std::string operation;  // "move", "arrange", "fill", "minimize" or "frame"
        std::int32_t processIdentifier = 0;
        std::optional<Rect> frame;
        std::optional<ScreenDirection> direction;

        friend bool operator==(const Call&, const Call&) = default;
    };

    AXWindowMoveResolution moveActiveWindow(
        std::int32_t processIdentifier, const Rect& targetVisibleFrame, std::stop_token stop) override
    {
        return perform({"move", processIdentifier, targetVisibleFrame, std::nullopt}, stop, m_moveAnswer);
    }
    AXWindowMoveResolution arrangeActiveWindow(std::int32_t processIdentifier, const Rect& targetFrame,
        ScreenDirection direction, std::stop_token stop) override
    {
        return perform({"arrange", processIdentifier, targetFrame, direction}, stop, m_moveAnswer);
    }
    AXWindowMoveResolution fillActiveWindow(
        std::int32_t processIdentifier, const Rect& targetFrame, std::stop_token stop) override
    {
        return perform({"fill", processIdentifier, targetFrame, std::nullopt}, stop, m_moveAnswer);
    }
    AXWindowStateResolution setActiveWindowMinimized(
        std::int32_t processIdentifier, bool, std::stop_token stop) override
    {
        return perform({"minimize", processIdentifier, std::nullopt, std::nullopt}, stop, m_stateAnswer);
    }
    std::optional<Rect> activeWindowFrame(std::int32_t processIdentifier) override
    {
        record({"frame", processIdentifier, std::nullopt, std::nullopt});
        const std::lock_guard lock(m_mutex);
        return m_frameAnswer;
    }

    void answerMoves(const AXWindowMoveResolution& answer) { set(m_moveAnswer, answer); }
    void answerMinimize(const AXWindowStateResolution& answer) { set(m_stateAnswer, answer); }
    void answerFrame(const std::optional<Rect>& answer) { set(m_frameAnswer, answer); }

    void hold() { set(m_held, true); }
    void hangUntil(std::shared_ptr<std::latch> opened) { set(m_hangUntil, std::move(opened)); }
    void letGo()
    {
        set(m_held, false);
        m_changed.notify_all();
    }

    std::vector<Call> calls() const
    {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // Operations that have answered (frame reads not counted).
    int answeredCount() const
    {
        const std::lock_guard lock(m_mutex);
        return m_answered;
    }

private:
    void record(Call call)
    {
        std::shared_ptr<std::latch> hang;
        {
            const std::lock_guard lock(m_mutex);
            m_calls.push_back(std::move(call));
            hang = m_hangUntil;
        }
        if (hang)
            hang->wait();
    }
    template <typename Answer> Answer perform(Call call, const std::stop_token& stop, const Answer& answer)
    {
        record(std::move(call));
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, stop, [this] { return !m_held; });
        ++m_answered;
        return answer;
    }
    template <typename Value> void set(Value& field, const Value& value)
    {
        const std::lock_guard lock(m_mutex);
        field = value;
    }

    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    AXWindowMoveResolution m_moveAnswer = AXWindowMoveResolution::failed(ActiveWindowMoveFailure::noWindow);
    AXWindowStateResolution m_stateAnswer = AXWindowStateResolution::changed();
    std::optional<Rect> m_frameAnswer;
    bool m_held = false;
    std::shared_ptr<std::latch> m_hangUntil;
    std::vector<Call> m_calls;
    int m_answered = 0;
};

}  // namespace lumaro::testing
