#pragma once

#include "Services/AppFinder/AppFinderCycleHotkeyRegistering.h"

#include <chrono>
#include <optional>
#include <vector>

namespace lumaro::testing {

// Records arms and disarms and keeps the latest handler, so a test can press a cycle key.
class FakeAppFinderCycleHotkeyRegistrar final : public AppFinderCycleHotkeyRegistering {
public:
    struct Arm {
        QChar initial;
        std::chrono::milliseconds timeout;

        friend bool operator==(const Arm&, const Arm&) = default;
    };

    void arm(QChar initial, std::chrono::milliseconds timeout, CommandHandler handler) override
    {
        arms.push_back({initial, timeout});
        armedInitial = initial;
        this->handler = std::move(handler);
    }

    void disarm() override
    {
        ++disarmCount;
        armedInitial.reset();
        handler = nullptr;
    }

    // A cycle key press while armed; nothing when disarmed.
    void press(AppFinderCycleDirection direction)
    {
        if (armedInitial && handler) {
            const CommandHandler current = handler;
            current(*armedInitial, direction);
        }
    }

    std::vector<Arm> arms;
    int disarmCount = 0;
    std::optional<QChar> armedInitial;
    CommandHandler handler;
};

}  // namespace lumaro::testing
