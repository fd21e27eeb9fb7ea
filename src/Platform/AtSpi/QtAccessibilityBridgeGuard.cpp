/*
 * Probes the accessibility bus at construction and overrides its address for this process if the
 * bus does not answer. The address comes from the environment variable if that is set, otherwise
 * from the launcher, and an unanswered probe leads to pointAtNoBus().
 */
#include "Platform/AtSpi/QtAccessibilityBridgeGuard.h"

#include "Platform/DBus/DBusHandshakeProbe.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <optional>

namespace lumaro {

namespace {

// The address the session's launcher hands out; none without a launcher or without an answer in time.
std::optional<QString> launcherAddress(std::chrono::milliseconds timeout)
{
    const QString connectionName = QStringLiteral("lumaro-accessibility-bus-probe");
    std::optional<QString> address;
    {
        // The block ends the life of this handle before disconnectFromBus() below, as Qt closes a
        // connection only once no copy refers to it. The separate name keeps the probe off the
        // shared session connection.
        const QDBusConnection session
            = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
        if (session.isConnected()) {
            const auto reply = session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                                                QStringLiteral("/org/a11y/bus"),
                                                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                QDBus::Block, static_cast<int>(timeout.count()));
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                address = reply.arguments().constFirst().toString();
        }
    }
    QDBusConnection::disconnectFromBus(connectionName);
    return address;
}

}  // namespace

QtAccessibilityBridgeGuard::QtAccessibilityBridgeGuard(std::chrono::milliseconds timeout)
{
    const auto& previous = m_address.original();
    // A preset address spares the launcher request, so only the probe can take time then.
    const auto address
        = previous ? std::optional(QString::fromLocal8Bit(*previous)) : launcherAddress(timeout);
    // Without an address the bridge has no bus to wait on.
    if (!address || address->isEmpty() || dbusBusAnswers(*address, timeout))
        return;
    m_address.pointAtNoBus();
}

}  // namespace lumaro
