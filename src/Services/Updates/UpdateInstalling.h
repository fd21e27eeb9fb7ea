#pragma once

// Seam: verifying, unpacking and swapping in a downloaded update off the main thread.

#include "Services/Updates/UpdateInstallation.h"

#include <functional>

namespace lumaro {

class UpdateInstalling {
public:
    virtual ~UpdateInstalling() = default;
    // The completion runs on the main thread; cancel() drops it.
    virtual void install(
        UpdateInstallation::Request request, std::function<void(UpdateInstallation::Outcome)> completion)
        = 0;
    virtual void cancel() = 0;
};

}  // namespace lumaro
