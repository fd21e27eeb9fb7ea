#pragma once

// Seam: a tray that can show the tray icon coming up on the desktop.

#include <functional>
#include <memory>

namespace lumaro {

// A watch for a tray; destroying it ends the watch.
class TrayHostWatch {
public:
    virtual ~TrayHostWatch() = default;
};

class TrayHostWatching {
public:
    virtual ~TrayHostWatching() = default;
    // Calls `started` once, on the event loop, as soon as a tray runs that can show the icon (one that
    // already does included). The watch may be destroyed in `started`.
    virtual std::unique_ptr<TrayHostWatch> watch(std::function<void()> started) = 0;
};

}  // namespace lumaro
