#include "BusStopped.h"

#include "DesktopTest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QStringList>

#include <algorithm>
#include <vector>

#include <csignal>

namespace lumaro {

namespace {

const QString connectionName = QStringLiteral("lumaro-test-bus");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

QString accessibilityBusAddress()
{
    const auto address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
        QDBus::Block, dbusTimeoutMilliseconds);
    return address.type() == QDBusMessage::ReplyMessage && !address.arguments().isEmpty()
        ? address.arguments().constFirst().toString()
        : QString();
}

// A connection of its own to a bus, let go when done, so nothing of this process waits on the bus once it
// is stopped.
class PrivateBus {
public:
    explicit PrivateBus(const QString& address)
    {
        if (!address.isEmpty())
            m_bus = QDBusConnection::connectToBus(address, connectionName);
    }
    ~PrivateBus()
    {
        m_bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(connectionName);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QList<QVariant> call(const QString& service, const QString& path, const QString& interface,
        const QString& method, const QList<QVariant>& arguments = {}) const
    {
        auto request = QDBusMessage::createMethodCall(service, path, interface, method);
        request.setArguments(arguments);
        const auto reply = m_bus.call(request, QDBus::Block, dbusTimeoutMilliseconds);
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments() : QList<QVariant>();
    }

    QDBusPendingCall callLater(const QString& service, const QString& path, const QString& interface,
        const QString& method, int timeoutMilliseconds) const
    {
        return m_bus.asyncCall(
            QDBusMessage::createMethodCall(service, path, interface, method), timeoutMilliseconds);
    }

    // The bus names of the applications on the accessibility registry.
    QStringList registeredApplications() const
    {
        const auto reply = call(QStringLiteral("org.a11y.atspi.Registry"), rootPath,
            QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
        if (reply.size() != 1 || reply.constFirst().metaType() != QMetaType::fromType<QDBusArgument>())
            return {};
        const auto children = reply.constFirst().value<QDBusArgument>();
        QStringList busNames;
        children.beginArray();
        while (!children.atEnd()) {
            QString busName;
            QDBusObjectPath path;
            children.beginStructure();
            children >> busName >> path;
            children.endStructure();
            busNames.append(busName);
        }
        children.endArray();
        return busNames;
    }

    // The process of a connection on the bus; the bus's own for its own name.
    qint64 processOf(const QString& busName) const
    {
        const auto reply = call(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("GetConnectionUnixProcessID"), {busName});
        return reply.isEmpty() ? -1 : static_cast<qint64>(reply.constFirst().toUInt());
    }

private:
    QDBusConnection m_bus {QString()};
};

// Qt's bridge asks the registry for its listeners, with a call that waits for the answer, whenever a
// listener comes or goes; a bus stopped in between holds that bridge, this process's own among them, for the
// whole of Qt's call timeout. A bridge answers a call only after what the bus delivered to it earlier, so
// once every application on the registry has answered one, none is still waiting on the registry.
void settleBridges(const PrivateBus& bus)
{
    std::vector<QDBusPendingCall> answers;
    for (const QString& busName : bus.registeredApplications())
        answers.push_back(bus.callLater(busName, rootPath, QStringLiteral("org.a11y.atspi.Accessible"),
            QStringLiteral("GetRole"), static_cast<int>(std::chrono::milliseconds(stateTimeout).count())));
    waitUntil([&] { return std::ranges::all_of(answers, &QDBusPendingCall::isFinished); });
}

}  // namespace

bool isRegisteredOnAccessibilityBus(qint64 processIdentifier)
{
    const PrivateBus bus(accessibilityBusAddress());
    return std::ranges::any_of(bus.registeredApplications(),
        [&](const QString& busName) { return bus.processOf(busName) == processIdentifier; });
}

BusStopped::BusStopped(Bus bus)
{
    // Asked of the bus itself, so the buses of other desktops running at the same time are left alone. The
    // connection that asks leaves only once the bus is stopped, so the bus passes its leaving on after it
    // runs again: the registry tells every application of a connection that leaves, and Qt's bridge in each
    // then asks the registry for its listeners and waits for the answer, which a bus stopped in between holds
    // back for the whole of Qt's call timeout.
    const PrivateBus asking(
        bus == Bus::session ? qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") : accessibilityBusAddress());
    if (bus == Bus::accessibility)
        settleBridges(asking);
    const auto process = static_cast<pid_t>(asking.processOf(QStringLiteral("org.freedesktop.DBus")));
    if (process > 0 && ::kill(process, SIGSTOP) == 0)
        m_process = process;
}

BusStopped::~BusStopped()
{
    if (m_process > 0)
        ::kill(m_process, SIGCONT);
}

}  // namespace lumaro
