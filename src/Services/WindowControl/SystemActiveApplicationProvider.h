#pragma once

#include "Platform/ApplicationIdentity.h"
#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11WindowIdentityReader.h"
#include "Platform/Xdg/DesktopEntryCatalog.h"
#include "Services/WindowControl/ActiveApplicationProviding.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace lumaro {

// The application of the window the window manager names active (_NET_ACTIVE_WINDOW): the process
// that owns it, named by its desktop entry or its window class.
class SystemActiveApplicationProvider final : public ActiveApplicationProviding {
public:
    using WindowIdentity = lumaro::WindowIdentity;

    // Reads the windows through its own connection; without one there is never an active application.
    SystemActiveApplicationProvider(std::int32_t excludedProcessIdentifier,
        std::unique_ptr<X11Connection> x11, DesktopEntryCatalog desktopEntries);

    std::int32_t excludedProcessIdentifier() const { return m_excludedProcessIdentifier; }

    // None when no window is active, when its owner is unknown, is this program or has ended.
    std::optional<ActiveApplication> activeApplication() override;

    // The name of the desktop entry the window names (GTK application id, KDE desktop file, then a
    // StartupWMClass match), else the window class, else "Active App". Always one line of plain text
    // of bounded length.
    static QString applicationName(const WindowIdentity& identity, const DesktopEntryCatalog& desktopEntries);

private:
    std::int32_t m_excludedProcessIdentifier;
    std::unique_ptr<X11Connection> m_x11;
    DesktopEntryCatalog m_desktopEntries;
    std::optional<X11WindowIdentityReader> m_identities;
};

}  // namespace lumaro
