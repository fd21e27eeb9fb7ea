#pragma once

#include "Platform/ApplicationIdentity.h"
#include "Platform/DesktopCoordinates.h"
#include "Platform/Ewmh/ClientWindowCache.h"
#include "Platform/Randr/RandrMonitors.h"
#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11WindowIdentityReader.h"
#include "Platform/Xdg/DesktopEntryCatalog.h"
#include "Services/AppFinder/AppCandidateProviding.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace lumaro {

// The running applications: every process other than this program that owns an ordinary client window of
// the window manager (a normal or dialog window on the taskbar), named by its desktop entry in the current
// language, else by its window class; a process whose windows give no name is not offered. Its window is
// its frontmost ordinary window that is on screen on the current desktop, not transparent and larger than
// 100 × 100 pixels.
class SystemAppCandidateProvider final : public AppCandidateProviding {
public:
    // What the provider reads from the window system at one moment.
    struct WindowListSnapshot {
        std::vector<X11ClientWindow> frontToBack;
        // What each window of a possible candidate tells about its application.
        std::map<xcb_window_t, WindowIdentity> identities;
        std::optional<std::int32_t> frontmostProcessIdentifier;
    };

    // Reads the windows through the cache it shares with the activation, the rest through the program's
    // main connection; the desktop entries name the applications.
    SystemAppCandidateProvider(std::int32_t excludedProcessIdentifier, const X11Connection& x11,
        ClientWindowCache& windows, DesktopEntryCatalog desktopEntries);

    std::int32_t excludedProcessIdentifier() const { return m_excludedProcessIdentifier; }

    std::vector<AppCandidate> candidates() override;

    // The candidates of a snapshot, sorted: the frontmost application first, then those with a window,
    // by the window's place front to back, then by name in the catalog's language ignoring case, then by
    // process identifier.
    static std::vector<AppCandidate> candidates(const WindowListSnapshot& snapshot,
        const DesktopCoordinates& coordinates, std::int32_t excludedProcessIdentifier,
        const DesktopEntryCatalog& desktopEntries);

    // Whether the window makes its process a running application.
    static bool isApplicationWindow(const X11ClientWindow& window, std::int32_t excludedProcessIdentifier);

private:
    std::int32_t m_excludedProcessIdentifier;
    RandrMonitors m_monitors;
    ClientWindowCache& m_windows;
    X11WindowIdentityReader m_identities;
    DesktopEntryCatalog m_desktopEntries;
};

}  // namespace lumaro
