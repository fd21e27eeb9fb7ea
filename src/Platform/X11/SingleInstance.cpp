/*
 * Keeps one instance per display and user by owning an X selection. claim either takes the
 * selection or sends the owner's window an activation message; after a successful claim, listen
 * starts watching the connection and tries for the bus name, and readEvents turns activation
 * messages into a signal. release undoes both holds, tracked separately by m_claimed and
 * m_ownsBusName, since the bus name may be missing while the claim stands.
 */
#include "Platform/X11/SingleInstance.h"

#include "Platform/LogCategories.h"
#include "Platform/X11/XcbReply.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

namespace lumaro {

// Opening the connection writes to m_serverError, so that member has to be declared, and thereby
// constructed, before m_x11.
SingleInstance::SingleInstance(QString identifier, const char* display, QObject* parent)
    : QObject(parent)
    , m_identifier(std::move(identifier))
    , m_x11(X11Connection::open(display, &m_serverError))
    , m_log(logCategory::x11)
{
}

SingleInstance::~SingleInstance()
{
    // Closing the connection frees the selection and destroys the window.
    if (m_ownsBusName)
        QDBusConnection::sessionBus().unregisterService(m_identifier);
}

void SingleInstance::release()
{
    if (m_ownsBusName)
        QDBusConnection::sessionBus().unregisterService(m_identifier);
    m_ownsBusName = false;
    if (!m_claimed)
        return;
    m_claimed = false;
    delete m_notifier;
    // Clearing the pointer lets listen set up a new notifier after another claim.
    m_notifier = nullptr;
    // The connection stays open here, so the selection has to be given up explicitly. Waiting for
    // the server ensures that a program started after release finds it free.
    xcb_set_selection_owner(m_x11->connection(), XCB_WINDOW_NONE, m_selection, XCB_CURRENT_TIME);
    awaitServer(m_x11->connection());
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!m_x11)
        return Claim::noServer;
    if (m_x11->hasError())
        return Claim::noDisplay;
    xcb_connection_t* connection = m_x11->connection();
    // The user id separates users on one display: the identifier Lumaro and user 1000 give
    // Lumaro_INSTANCE_1000.
    const QByteArray name = QStringLiteral("%1_INSTANCE_%2").arg(m_identifier).arg(::getuid()).toUtf8();
    m_selection = m_x11->atom(name.toStdString());
    m_activate = m_x11->atom((m_identifier + QStringLiteral("_ACTIVATE")).toStdString());
    if (m_selection == XCB_ATOM_NONE || m_activate == XCB_ATOM_NONE)
        return Claim::noDisplay;

    // This window is never mapped; it serves as the selection's owner and as the address for
    // activation messages.
    m_window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, m_x11->root(), -1, -1, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // Looking and taking under a server grab, so two launches at once can never both take it.
    xcb_grab_server(connection);
    const auto owner = xcbReply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, m_selection), nullptr));
    const xcb_window_t running = owner ? owner->owner : xcb_window_t {XCB_WINDOW_NONE};
    // A failed reply also leaves running at none, so owner is tested too; otherwise a failure
    // would pass for a free selection.
    if (owner && running == XCB_WINDOW_NONE)
        xcb_set_selection_owner(connection, m_window, m_selection, XCB_CURRENT_TIME);
    // The ungrab is only buffered here, so each path below flushes or waits for the server. Until
    // it arrives, the server serves no other client.
    xcb_ungrab_server(connection);

    if (!owner) {
        xcb_flush(connection);
        return Claim::noDisplay;
    }
    if (running != XCB_WINDOW_NONE) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = running;
        message.type = m_activate;
        // With an empty event mask the server delivers the message to the client that created the
        // window, whatever events that client selected.
        xcb_send_event(
            connection, 0, running, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        // The message has reached the server before this launch ends.
        awaitServer(connection);
        return Claim::alreadyRunning;
    }

    xcb_flush(connection);
    m_claimed = true;
    return Claim::claimed;
}

void SingleInstance::listen()
{
    if (!m_claimed || m_notifier)
        return;
    m_notifier
        = new QSocketNotifier(xcb_get_file_descriptor(m_x11->connection()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::readEvents);
    // Events read along with the replies above wait in the connection's queue, not on its socket.
    QTimer::singleShot(0, this, &SingleInstance::readEvents);
    takeBusName();
}

void SingleInstance::readEvents()
{
    xcb_connection_t* connection = m_x11->connection();
    while (const auto event = xcbReply(xcb_poll_for_event(connection))) {
        // Activation messages arrive through xcb_send_event, which sets the top bit: a client
        // message, 33, comes in as 161 and would not match unmasked.
        const auto type = event->response_type & 0x7f;
        if (type == XCB_CLIENT_MESSAGE
            && reinterpret_cast<const xcb_client_message_event_t*>(event.get())->type == m_activate) {
            qCInfo(m_log, "Another launch asked this Lumaro to come forward.");
            emit activationRequested();
        } else if (type == XCB_SELECTION_CLEAR)
            qCWarning(m_log, "Another program took over the selection that keeps Lumaro to one instance.");
    }
    // A broken connection leaves its socket readable, so the notifier would otherwise fire without
    // end.
    if (m_x11->hasError() && m_notifier)
        m_notifier->setEnabled(false);
}

// Failing to get the bus name does not touch the claim; m_ownsBusName just stays false, and
// release and the destructor then leave the name alone.
void SingleInstance::takeBusName()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return;
    const auto reply = bus.interface()->registerService(m_identifier,
        QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    m_ownsBusName = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

}  // namespace lumaro
