#pragma once

#include "Services/Accessibility/AppActivating.h"

#include <vector>

namespace lumaro::testing {

// Records every activation and answers with `accepts`.
class FakeAppActivator final : public AppActivating {
public:
    bool activate(qint32 processIdentifier) override
    {
        activations.push_back(processIdentifier);
        return accepts;
    }

    bool accepts = true;
    std::vector<qint32> activations;
};

}  // namespace lumaro::testing
