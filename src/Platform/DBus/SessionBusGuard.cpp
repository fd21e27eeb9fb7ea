/*
 * Probes the session bus once, on construction, and overrides its address through m_address if no
 * answer comes; restoreEnvironment later undoes the override.
 */
#include "Platform/DBus/SessionBusGuard.h"

#include "Platform/DBus/DBusHandshakeProbe.h"

#include <QDBusConnection>
#include <QFileInfo>

#include <optional>

namespace lumaro {

namespace {

// Where libdbus finds the session bus: the variable's address, else the runtime folder's socket.
std::optional<QString> sessionBusAddress(const std::optional<QByteArray>& variable)
{
    if (variable && !variable->isEmpty())
        return QString::fromLocal8Bit(*variable);
    const QString runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtimeDirectory + QStringLiteral("/bus");
    if (runtimeDirectory.isEmpty() || !QFileInfo::exists(socket))
        return std::nullopt;
    return QStringLiteral("unix:path=") + socket;
}

}  // namespace

SessionBusGuard::SessionBusGuard(std::chrono::milliseconds timeout)
{
    const auto address = sessionBusAddress(m_address.original());
    // Only an address that exists and can be probed reaches the last test, the one that may take
    // the whole timeout.
    if (!address || !isProbeableDBusAddress(*address) || dbusBusAnswers(*address, timeout))
        return;
    m_address.pointAtNoBus();
}

void SessionBusGuard::restoreEnvironment()
{
    if (!keepsBusOff())
        return;
    // Called for its effect alone: QtDBus keeps this connection, so restoring first would let it
    // find the silent bus.
    QDBusConnection::sessionBus();
    m_address.restore();
}

}  // namespace lumaro
