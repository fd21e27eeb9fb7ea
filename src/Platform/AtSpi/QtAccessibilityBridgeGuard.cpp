#include "Platform/AtSpi/QtAccessibilityBridgeGuard.h"

#include "Platform/DBus/DBusHandshakeProbe.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace lumaro {

namespace {

// The variable Qt's bridge takes the bus address from before it asks the session's launcher.
const char* const addressVariable = "AT_SPI_BUS_ADDRESS";
// A bus that cannot exist: connecting to it fails at once.
const char* const noBus = "unix:path=/nonexistent/lumaro-no-accessibility-bus";

// The address the session's launcher hands out; none without a launcher or without an answer in time.
std::optional<QString> launcherAddress(std::chrono::milliseconds timeout)
{
    const QString connectionName = QStringLiteral("lumaro-accessibility-bus-probe");
    std::optional<QString> address;
    {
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
    if (qEnvironmentVariableIsSet(addressVariable))
        m_previousAddress = qgetenv(addressVariable);
    const auto address = m_previousAddress ? std::optional(QString::fromLocal8Bit(*m_previousAddress))
                                           : launcherAddress(timeout);
    // Without an address the bridge has no bus to wait on.
    if (!address || address->isEmpty() || dbusBusAnswers(*address, timeout))
        return;
    m_keepsBridgeOff = true;
    qputenv(addressVariable, noBus);
}

void QtAccessibilityBridgeGuard::restoreEnvironment()
{
    if (!m_keepsBridgeOff)
        return;
    if (m_previousAddress)
        qputenv(addressVariable, *m_previousAddress);
    else
        qunsetenv(addressVariable);
}

}  // namespace lumaro
