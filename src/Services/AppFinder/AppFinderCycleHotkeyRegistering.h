#pragma once

// Seam: the App Finder arms and disarms its temporary cycle keys through this.

#include "Services/AppFinder/AppFinderCycleDirection.h"

#include <QChar>

#include <chrono>
#include <functional>

namespace lumaro {

// Three plain keys that cycle through the App Finder's candidates for a while: the armed letter and
// Down (next), Up (previous). While armed they act as cycle keys instead of reaching the focused
// application.
class AppFinderCycleHotkeyRegistering {
public:
    // Receives every cycle key press with the armed letter, on the main thread.
    using CommandHandler = std::function<void(QChar initial, AppFinderCycleDirection direction)>;

    virtual ~AppFinderCycleHotkeyRegistering() = default;

    // Arms the keys for an upper-case letter A to Z until `timeout` after the latest arm. Arming the
    // letter that is armed only replaces the handler and restarts the timeout; another letter
    // disarms the first. A key held down at this moment is taken only once it has been released.
    virtual void arm(QChar initial, std::chrono::milliseconds timeout, CommandHandler handler) = 0;
    // Releases every cycle key, forgets the letter and the handler. Presses that arrive afterwards
    // are ignored.
    virtual void disarm() = 0;
};

}  // namespace lumaro
