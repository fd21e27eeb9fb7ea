#pragma once

#include "Services/Shell/DockIconVisibilityApplying.h"

#include <vector>

namespace lumaro::testing {

// Records every value applied, in order.
class FakeDockIconVisibilityApplier final : public DockIconVisibilityApplying {
public:
    void setDockIconHidden(bool hidden) override { applied.push_back(hidden); }

    std::vector<bool> applied;
};

}  // namespace lumaro::testing
