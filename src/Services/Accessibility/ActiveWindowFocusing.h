#pragma once

// Seam: the cursor mover, the window-move manager and the App Finder return focus through this.

#include "Models/ActiveWindowFocusRequest.h"
#include "Models/ActiveWindowFocusResult.h"

#include <functional>

namespace lumaro {

// The one focus return of the process, shared by the cursor mover, the App Finder and the
// window-move manager. At most one request is live: a new request or cancelCurrent() abandons the
// one in flight, whose completion then never runs. Everything runs on the main thread.
class ActiveWindowFocusing {
public:
    using Completion = std::function<void(const ActiveWindowFocusResult&)>;

    virtual ~ActiveWindowFocusing() = default;

    // The completion runs exactly once unless the request is abandoned: before this call returns
    // when the permission is missing or activation fails, otherwise later on the main thread.
    virtual void focus(const ActiveWindowFocusRequest& request, Completion completion) = 0;
    virtual void cancelCurrent() = 0;
};

}  // namespace lumaro
