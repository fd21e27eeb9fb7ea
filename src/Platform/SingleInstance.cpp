/*
 * Claims a name on the session bus and gives it back in release, which the destructor calls too;
 * m_claimed makes a release without a claim, or a second one, do nothing on the bus.
 */
#include "Platform/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace lumaro {

SingleInstance::SingleInstance(QString busName)
    : m_busName(std::move(busName))
{
}

SingleInstance::~SingleInstance()
{
    release();
}

void SingleInstance::release()
{
    if (m_claimed)
        QDBusConnection::sessionBus().unregisterService(m_busName);
    m_claimed = false;
}

SingleInstance::Claim SingleInstance::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::noSessionBus;
    // DontQueueService has a taken name refused at once. Any other outcome than ServiceRegistered,
    // a failed call included, is answered as alreadyRunning.
    const auto reply = bus.interface()->registerService(m_busName, QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    m_claimed = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    return m_claimed ? Claim::claimed : Claim::alreadyRunning;
}

}  // namespace lumaro
