#pragma once

#include "Services/Shortcuts/KeyboardShortcutSettingsOpening.h"

namespace lumaro::testing {

// Desktop keyboard settings that are there or not, counting the times they were opened.
class FakeKeyboardShortcutSettings final : public KeyboardShortcutSettingsOpening {
public:
    bool isAvailable() const override { return available; }
    bool open() override
    {
        ++openCount;
        return available;
    }

    bool available = true;
    int openCount = 0;
};

}  // namespace lumaro::testing
