/*
 * Turns the window list into one candidate per process. The member candidates() reads the live
 * state (main monitor, windows, identities, active window) into a snapshot, and the static
 * overload works from that snapshot and the desktop entries alone. There the windows are grouped
 * by process, each group is given a name and the frame of its frontmost visible window, and the
 * result is sorted. Both apply isApplicationWindow(), so identities are read for the same windows
 * that are later grouped.
 */
#include "Services/AppFinder/SystemAppCandidateProvider.h"

#include <QCollator>

#include <algorithm>
#include <limits>

namespace lumaro {

namespace {

// A window must be larger than this on both sides to place its application; smaller ones are palettes,
// splash screens and the like.
constexpr int minimumWindowSide = 100;

// What one process's windows give its candidate.
struct Application {
    std::int32_t processIdentifier = 0;
    // The process's application windows by window id: the lowest that yields a name names the process,
    // so its identity stays the same however the windows are stacked.
    std::map<xcb_window_t, WindowIdentity> identities;
    // In desktop coordinates; stays empty when no window of the process is visible.
    std::optional<Rect> frame;
    // Position of the window that gave the frame, 0 being the frontmost. Processes without a frame
    // all keep the maximum, so they tie and are ordered by name.
    int windowOrder = std::numeric_limits<int>::max();
};

// A window without an alpha value counts as opaque. The size limit is exclusive: 100 by 800 fails,
// 101 by 101 passes.
bool isVisibleWindow(const X11ClientWindow& window)
{
    return window.isOnScreen() && (!window.alpha || *window.alpha > 0) && window.outerFrame
        && window.outerFrame->width > minimumWindowSide && window.outerFrame->height > minimumWindowSide;
}

}  // namespace

SystemAppCandidateProvider::SystemAppCandidateProvider(std::int32_t excludedProcessIdentifier,
    const X11Connection& x11, ClientWindowCache& windows, DesktopEntryCatalog desktopEntries)
    : m_excludedProcessIdentifier(excludedProcessIdentifier)
    , m_monitors(x11)
    , m_windows(windows)
    , m_identities(x11)
    , m_desktopEntries(std::move(desktopEntries))
{
}

// A window whose process is unknown is rejected, which is what allows the grouping to dereference
// processIdentifier unchecked.
bool SystemAppCandidateProvider::isApplicationWindow(
    const X11ClientWindow& window, std::int32_t excludedProcessIdentifier)
{
    return window.kind == X11WindowKind::ordinary && !window.skipsTaskbar && window.processIdentifier
        && *window.processIdentifier != excludedProcessIdentifier;
}

std::vector<AppCandidate> SystemAppCandidateProvider::candidates()
{
    // Frames are converted relative to the main display, so without a usable height there is
    // nothing to compute and the list is empty.
    const auto main = m_monitors.mainMonitorFrame();
    if (!main || main->height <= 0)
        return {};
    auto windows = m_windows.frontToBack();
    if (!windows)
        return {};

    m_desktopEntries.refresh();
    WindowListSnapshot snapshot {std::move(*windows), {}, std::nullopt};
    std::vector<xcb_window_t> applicationWindows;
    for (const X11ClientWindow& window : snapshot.frontToBack) {
        if (isApplicationWindow(window, m_excludedProcessIdentifier))
            applicationWindows.push_back(window.window);
    }
    // All identities are requested in one call and paired with the windows by index, so the
    // answers must have the order of applicationWindows.
    const auto identities = m_windows.identities(applicationWindows);
    for (std::size_t index = 0; index < applicationWindows.size(); ++index)
        snapshot.identities.emplace(applicationWindows[index], identities[index]);
    if (const auto active = m_identities.activeWindow()) {
        // The active window is nearly always one of the listed ones; its owner is read there first.
        const auto listed = std::ranges::find(snapshot.frontToBack, *active, &X11ClientWindow::window);
        // If the active window belongs to the excluded process, no candidate has this identifier
        // and none is marked frontmost.
        snapshot.frontmostProcessIdentifier
            = listed != snapshot.frontToBack.end() && listed->processIdentifier ? listed->processIdentifier
                                                                                : m_identities.owner(*active);
    }
    return candidates(snapshot, DesktopCoordinates(*main), m_excludedProcessIdentifier, m_desktopEntries);
}

std::vector<AppCandidate> SystemAppCandidateProvider::candidates(const WindowListSnapshot& snapshot,
    const DesktopCoordinates& coordinates, std::int32_t excludedProcessIdentifier,
    const DesktopEntryCatalog& desktopEntries)
{
    // Checked here as well, since this overload can be called without the member function's own
    // check.
    if (coordinates.mainDisplay().height <= 0)
        return {};

    std::map<std::int32_t, Application> applications;
    for (std::size_t position = 0; position < snapshot.frontToBack.size(); ++position) {
        const X11ClientWindow& window = snapshot.frontToBack[position];
        if (!isApplicationWindow(window, excludedProcessIdentifier))
            continue;
        // The first window of a process creates its entry; later windows add to it.
        Application& application = applications[*window.processIdentifier];
        application.processIdentifier = *window.processIdentifier;
        const auto identity = snapshot.identities.find(window.window);
        application.identities.emplace(
            window.window, identity == snapshot.identities.end() ? WindowIdentity {} : identity->second);
        // Windows come front to back, so the first visible one decides the frame. The others have
        // only contributed their identity above.
        if (application.frame || !isVisibleWindow(window))
            continue;
        application.frame = coordinates.toDesktop(*window.outerFrame);
        // If the conversion gives no frame, the order stays at the maximum too and the next
        // visible window of the process is tried.
        if (application.frame)
            application.windowOrder = static_cast<int>(position);
    }

    std::vector<AppCandidate> result;
    for (const auto& [processIdentifier, application] : applications) {
        // The map iterates by ascending window id, and the loop stops at the first identity that
        // yields a name. A process whose windows yield none is left out.
        for (const auto& [window, identity] : application.identities) {
            const auto entry = desktopEntryFor(identity, desktopEntries);
            const QString name = plainApplicationName(entry ? entry->name : QString());
            const QString className = plainApplicationName(identity.windowClass);
            if (name.isEmpty() && className.isEmpty())
                continue;
            AppCandidate candidate;
            // Name, identifier and icon come from one source: the desktop entry if it has a usable
            // name, otherwise the window class, which brings no icon.
            candidate.appName = name.isEmpty() ? className : name;
            candidate.bundleIdentifier = entry && !name.isEmpty() ? entry->id : className;
            candidate.processIdentifier = processIdentifier;
            candidate.visibleWindowFrame = application.frame;
            candidate.isFrontmost = snapshot.frontmostProcessIdentifier == processIdentifier;
            candidate.windowOrder = application.windowOrder;
            candidate.iconName = entry && !name.isEmpty() ? entry->icon : QString();
            result.push_back(std::move(candidate));
            break;
        }
    }

    QCollator collator(desktopEntries.locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Two visible applications never share a window order, so the name comparison decides only
    // among those without a visible window.
    std::ranges::sort(result, [&](const AppCandidate& a, const AppCandidate& b) {
        // Comes first, so the frontmost application leads even when it has no visible window.
        if (a.isFrontmost != b.isFrontmost)
            return a.isFrontmost;
        if (a.visibleWindowFrame.has_value() != b.visibleWindowFrame.has_value())
            return a.visibleWindowFrame.has_value();
        if (a.windowOrder != b.windowOrder)
            return a.windowOrder < b.windowOrder;
        if (const int order = collator.compare(a.appName, b.appName))
            return order < 0;
        // Names that differ only in case, such as "atlas" and "Atlas", compare equal. The process
        // identifier is unique here and keeps the order the same from call to call, which the
        // unstable sort would not ensure.
        return a.processIdentifier < b.processIdentifier;
    });
    return result;
}

}  // namespace lumaro
