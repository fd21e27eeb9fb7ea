#pragma once

// Seam: what the tray menu reads from the services and asks them to do.

#include "Models/HotkeyCommand.h"
#include "Models/ScreenDirection.h"

#include <vector>

namespace lumaro {

class MenuBarServing {
public:
    virtual ~MenuBarServing() = default;

    // The managed screen numbers, ascending.
    virtual std::vector<int> managedScreenIndices() const = 0;
    virtual bool canMoveToScreen(int screenNumber) const = 0;
    virtual bool canMoveIn(ScreenDirection direction) const = 0;
    virtual bool canCheckForUpdates() const = 0;

    // None of these waits for its outcome; the jumps publish theirs on the cursor mover.
    virtual void moveToScreen(int screenNumber) = 0;
    virtual void moveToDirectionalScreen(ScreenDirection direction) = 0;
    // Acts exactly as the command's global shortcut does.
    virtual void handle(const HotkeyCommand& command) = 0;
    virtual void checkForUpdates() = 0;
    // Opens the settings window and brings it to the front.
    virtual void openPreferences() = 0;
    virtual void quit() = 0;
};

}  // namespace lumaro
