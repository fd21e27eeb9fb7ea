/*
 * Looks once for a running tray and, if there is none, listens on the connection's socket until
 * one announces itself. Both paths end in tell(), and each leads there at most once.
 */
#include "Platform/X11/XEmbedTrayWatcher.h"

#include "Platform/X11/XcbReply.h"

#include <QSocketNotifier>
#include <QTimer>

#include <string>

namespace lumaro {

XEmbedTrayWatcher::XEmbedTrayWatcher(std::unique_ptr<X11Connection> connection, QObject* parent)
    : QObject(parent)
    , m_x11(std::move(connection))
    , m_selection(m_x11->atom("_NET_SYSTEM_TRAY_S" + std::to_string(m_x11->screenNumber())))
    , m_manager(m_x11->atom("MANAGER"))
{
    xcb_connection_t* c = m_x11->connection();
    // Client messages sent to the root with this mask reach the clients that selected it, which is
    // how the announcement arrives.
    const uint32_t rootEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_x11->root(), XCB_CW_EVENT_MASK, &rootEvents);
    // Asked after the announcements are selected, so a tray that starts meanwhile is seen either way.
    const auto owner
        = xcbReply(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr));
    if (owner && owner->owner != XCB_WINDOW_NONE) {
        // Put off to the event loop so that the creator can connect to the signal first. No
        // notifier exists on this path.
        QTimer::singleShot(0, this, &XEmbedTrayWatcher::tell);
        return;
    }
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XEmbedTrayWatcher::readEvents);
}

void XEmbedTrayWatcher::readEvents()
{
    bool started = false;
    // Empties the whole queue: xcb may read several events from the socket at once, and the
    // notifier would not fire again for those left behind.
    while (const auto event = xcbReply(xcb_poll_for_event(m_x11->connection()))) {
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            continue;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        started
            |= message->type == m_manager && message->format == 32 && message->data.data32[1] == m_selection;
    }
    // After a start this keeps the signal from being sent twice; on a broken connection the socket
    // could stay readable and wake the loop without end.
    if (started || m_x11->hasError())
        m_notifier->setEnabled(false);
    if (started)
        tell();
}

void XEmbedTrayWatcher::tell()
{
    emit trayStarted();
}

}  // namespace lumaro
