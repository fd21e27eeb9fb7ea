#pragma once

// Seam: the focus coordinator resolves where focus returns through this.

#include "Models/ActiveWindowFocusRequest.h"
#include "Models/ActiveWindowFocusResult.h"

#include <stop_token>

namespace lumaro {

// Works out where the pointer lands when focus returns to an application. Blocks the calling thread (a
// worker thread, never the main thread) until it has an answer; a stop request is honoured at the checks
// between its steps, and a stopped resolution still answers (a fallback). Never fails.
class ActiveWindowFocusPerforming {
public:
    virtual ~ActiveWindowFocusPerforming() = default;

    virtual ActiveWindowFocusResolution resolve(const ActiveWindowFocusRequest& request, std::stop_token stop)
        = 0;
};

}  // namespace lumaro
