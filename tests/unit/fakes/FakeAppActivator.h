#pragma once

#include "Services/Accessibility/AppActivating.h"

#include <set>
#include <vector>

namespace lumaro::testing {

// Records every activation and answers with `accepts`, except for the processes in `refused`.
class FakeAppActivator final : public AppActivating {
public:
    bool activate(qint32 processIdentifier) override
    {
        activations.push_back(processIdentifier);
        return accepts && !refused.contains(processIdentifier);
    }

    bool accepts = true;
    std::set<qint32> refused;
    std::vector<qint32> activations;
};

}  // namespace lumaro::testing
