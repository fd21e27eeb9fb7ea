/*
 * Turns X events about the screen layout into one Qt signal. The constructor selects RandR and
 * root property events, waits until the server has taken the selections, and then ties the
 * connection's socket to readEvents, which drains the queue and emits at most once per drain,
 * however many events it found.
 */
#include "Platform/Randr/RandrScreenChangeWatcher.h"

#include "Platform/X11/XcbReply.h"

#include <QSocketNotifier>

#include <xcb/randr.h>

namespace lumaro {

RandrScreenChangeWatcher::RandrScreenChangeWatcher(std::unique_ptr<X11Connection> connection, QObject* parent)
    : QObject(parent)
    , m_x11(std::move(connection))
{
    xcb_connection_t* c = m_x11->connection();
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present) {
        // The server assigns extension event numbers at run time, so they are compared relative to
        // this base; 0 stands for no RandR.
        m_randrFirstEvent = randr->first_event;
        // This tells the server which RandR version the client speaks; the answer is collected but
        // not used.
        xcbReply(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
        xcb_randr_select_input(c, m_x11->root(),
            XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE
                | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE);
    }
    const uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, m_x11->root(), XCB_CW_EVENT_MASK, &rootEvents);
    // A round trip: the server has taken the selections once it answers, so a read on another connection
    // after this is never older than the next change told.
    xcbReply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RandrScreenChangeWatcher::readEvents);
}

void RandrScreenChangeWatcher::readEvents()
{
    bool changed = false;
    while (const auto event = xcbReply(xcb_poll_for_event(m_x11->connection()))) {
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            changed |= property->atom == m_x11->ewmh()->_NET_WORKAREA;
        } else if (m_randrFirstEvent != 0
            && (type == m_randrFirstEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY
                || type == m_randrFirstEvent + XCB_RANDR_NOTIFY)) {
            changed = true;
        }
    }
    // The socket of a broken connection stays readable, which would call this slot over and over.
    if (m_x11->hasError())
        m_notifier->setEnabled(false);
    if (changed)
        emit screenParametersChanged();
}

}  // namespace lumaro
