#pragma once

// Seam: the settings window as the settings-window activator finds, fronts and watches it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace lumaro {

// Identifies one settings window for as long as it exists.
using SettingsWindowHandle = std::uintptr_t;

// A watch on a window's closing; destroying it ends the watch.
class WindowCloseSubscription {
public:
    virtual ~WindowCloseSubscription() = default;
};

class SettingsWindowLocating {
public:
    virtual ~SettingsWindowLocating() = default;
    // The settings window once it is shown and managed; never a frameless panel or the permission prompt.
    virtual std::optional<SettingsWindowHandle> shownSettingsWindow() const = 0;
    // Raises and activates it with a real user timestamp, so focus-stealing prevention lets it through.
    virtual void bringToFront(SettingsWindowHandle window) = 0;
    // Calls `onClose` once when that window is about to close.
    virtual std::unique_ptr<WindowCloseSubscription> observeClose(
        SettingsWindowHandle window, std::function<void()> onClose)
        = 0;
};

}  // namespace lumaro
