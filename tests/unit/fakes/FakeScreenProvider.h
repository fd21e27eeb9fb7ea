#pragma once

#include "Services/Displays/ScreenManager.h"

namespace lumaro::testing {

// Answers with the displays set by the test and counts how often it was asked.
class FakeScreenProvider final : public ScreenProviding {
public:
    std::vector<DisplayInfo> currentDisplays() override
    {
        ++callCount;
        return displays;
    }

    std::vector<DisplayInfo> displays;
    int callCount = 0;
};

}  // namespace lumaro::testing
