#include "Platform/Ewmh/ClientWindowCache.h"

#include "Platform/X11/XcbReply.h"

#include <unordered_set>

namespace lumaro {

namespace {

// What changes a window's state or identity: its properties, and its geometry and mapping.
constexpr uint32_t watchedChanges = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

}  // namespace

ClientWindowCache::ClientWindowCache(std::unique_ptr<X11Connection> connection)
    : m_x11(std::move(connection))
    , m_list(*m_x11)
    , m_identities(*m_x11)
    , m_events(xcb_get_file_descriptor(m_x11->connection()), QSocketNotifier::Read)
{
    QObject::connect(&m_events, &QSocketNotifier::activated, [this] { takeEvents(); });
}

std::optional<std::vector<X11ClientWindow>> ClientWindowCache::frontToBack()
{
    // Every report of a change made before the server answers comes before the answer.
    const auto stacking = m_list.stacking();
    takeEvents();
    if (!stacking) {
        for (auto record = m_records.begin(); record != m_records.end();)
            forget((record++)->first);
        return std::nullopt;
    }

    const std::unordered_set<xcb_window_t> listed(stacking->frontToBack.begin(), stacking->frontToBack.end());
    // Whether a window is on the desktop shown is part of its state.
    const bool desktopChanged = stacking->currentDesktop != m_currentDesktop;
    m_currentDesktop = stacking->currentDesktop;
    for (auto record = m_records.begin(); record != m_records.end();) {
        const auto current = record++;
        if (!listed.count(current->first))
            forget(current->first);
        else if (desktopChanged)
            current->second.isCurrent = false;
    }

    std::vector<xcb_window_t> unread;
    for (const xcb_window_t window : stacking->frontToBack) {
        const auto [record, isNew] = m_records.try_emplace(window);
        // Watched before it is read, so no change falls between the two.
        if (isNew)
            xcb_change_window_attributes(m_x11->connection(), window, XCB_CW_EVENT_MASK, &watchedChanges);
        if (!record->second.isCurrent)
            unread.push_back(window);
    }
    const auto read = m_list.windows(unread, m_currentDesktop);
    for (const X11ClientWindow& window : read) {
        Record& record = m_records[window.window];
        record.window = window;
        record.isCurrent = true;
    }

    std::vector<X11ClientWindow> result;
    result.reserve(stacking->frontToBack.size());
    for (const xcb_window_t window : stacking->frontToBack)
        result.push_back(m_records[window].window);
    return result;
}

std::vector<WindowIdentity> ClientWindowCache::identities(const std::vector<xcb_window_t>& windows)
{
    std::vector<xcb_window_t> unread;
    for (const xcb_window_t window : windows) {
        const auto record = m_records.find(window);
        if (record == m_records.end() || !record->second.identity)
            unread.push_back(window);
    }
    const auto read = m_identities.identities(unread);
    std::unordered_map<xcb_window_t, WindowIdentity> fresh;
    for (std::size_t index = 0; index < unread.size(); ++index) {
        fresh.emplace(unread[index], read[index]);
        // Only a watched window's identity is known to stay current.
        if (const auto record = m_records.find(unread[index]); record != m_records.end())
            record->second.identity = read[index];
    }

    std::vector<WindowIdentity> result;
    result.reserve(windows.size());
    for (const xcb_window_t window : windows) {
        const auto record = m_records.find(window);
        const bool isKept = record != m_records.end() && record->second.identity;
        result.push_back(isKept ? *record->second.identity : fresh[window]);
    }
    return result;
}

void ClientWindowCache::takeEvents()
{
    while (const auto event = xcbReply(xcb_poll_for_event(m_x11->connection()))) {
        // Errors (type 0) are those of windows that went away before they were watched.
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto record = m_records.find(reinterpret_cast<xcb_property_notify_event_t&>(*event).window);
            if (record != m_records.end()) {
                record->second.isCurrent = false;
                record->second.identity.reset();
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_REPARENT_NOTIFY: {
            // Each of these events names the window it reports on in the same place.
            const auto record = m_records.find(reinterpret_cast<xcb_map_notify_event_t&>(*event).window);
            if (record != m_records.end())
                record->second.isCurrent = false;
            break;
        }
        case XCB_DESTROY_NOTIFY:
            m_records.erase(reinterpret_cast<xcb_destroy_notify_event_t&>(*event).window);
            break;
        default: break;
        }
    }
    // A broken connection stays readable: watching it would spin.
    if (m_x11->hasError())
        m_events.setEnabled(false);
}

void ClientWindowCache::forget(xcb_window_t window)
{
    const uint32_t nothing = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(m_x11->connection(), window, XCB_CW_EVENT_MASK, &nothing);
    m_records.erase(window);
}

}  // namespace lumaro
