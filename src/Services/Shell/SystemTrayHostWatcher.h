#pragma once

#include "Services/Shell/TrayHostWatching.h"

namespace lumaro {

// Watches for an XEmbed system tray on the X server. Qt chooses between such a tray and a StatusNotifierItem
// host once, when the tray icon is made, so a StatusNotifierItem host that comes up later would not show the
// icon and is not waited for.
class SystemTrayHostWatcher final : public TrayHostWatching {
public:
    std::unique_ptr<TrayHostWatch> watch(std::function<void()> started) override;
};

}  // namespace lumaro
