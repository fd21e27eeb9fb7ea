#pragma once

#include "Services/Displays/CursorMover.h"

#include <cstdint>
#include <map>
#include <vector>

namespace lumaro::testing {

// Answers with the window set for a display identifier and records the displays asked about.
class FakeWindowLocator final : public WindowLocating {
public:
    std::optional<ActiveWindowTarget> frontmostWindow(const DisplayInfo& display) override
    {
        askedDisplayIDs.push_back(display.displayID);
        const auto window = windows.find(display.displayID);
        if (window == windows.end())
            return std::nullopt;
        return window->second;
    }

    std::map<std::uint32_t, ActiveWindowTarget> windows;
    std::vector<std::uint32_t> askedDisplayIDs;
};

}  // namespace lumaro::testing
