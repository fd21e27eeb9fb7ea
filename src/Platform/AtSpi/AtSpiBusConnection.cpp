#include "Platform/AtSpi/AtSpiBusConnection.h"

#include "Platform/DBus/DBusHandshakeProbe.h"

#include <QDBusMessage>
#include <QUuid>

namespace lumaro {

AtSpiBusConnection::~AtSpiBusConnection()
{
    const std::lock_guard lock(m_mutex);
    disconnect();
}

std::optional<QDBusConnection> AtSpiBusConnection::connection(std::chrono::milliseconds timeout)
{
    const std::lock_guard lock(m_mutex);
    if (m_bus && m_bus->isConnected())
        return m_bus;
    disconnect();
    const auto request = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const auto reply
        = QDBusConnection::sessionBus().call(request, QDBus::Block, static_cast<int>(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    const auto address = reply.arguments().constFirst().toString();
    // Qt's handshake has no bound and holds up every D-Bus connection of the process while it waits,
    // so a bus that does not answer in time is never connected to.
    if (address.isEmpty() || !dbusBusAnswers(address, timeout))
        return std::nullopt;
    // A name no other connection of the process uses, so no earlier connection is handed out again.
    m_name = QStringLiteral("lumaro-accessibility-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto bus = QDBusConnection::connectToBus(address, m_name);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(m_name);
        return std::nullopt;
    }
    m_bus = bus;
    return m_bus;
}

void AtSpiBusConnection::disconnect()
{
    if (!m_bus)
        return;
    m_bus.reset();
    QDBusConnection::disconnectFromBus(m_name);
}

}  // namespace lumaro
