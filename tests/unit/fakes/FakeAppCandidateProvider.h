#pragma once

#include "Services/AppFinder/AppCandidateProviding.h"

#include <vector>

namespace lumaro::testing {

// Answers `candidates` as set by the test and counts the reads.
class FakeAppCandidateProvider final : public AppCandidateProviding {
public:
    std::vector<AppCandidate> candidates() override
    {
        ++reads;
        return list;
    }

    std::vector<AppCandidate> list;
    int reads = 0;
};

}  // namespace lumaro::testing
