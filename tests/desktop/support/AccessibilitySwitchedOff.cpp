/*
 * Flips the session's accessibility switch for an object's lifetime and reads it back, through
 * blocking property calls on the session bus; one helper builds the interface and property
 * arguments that Get and Set share.
 */
#include "AccessibilitySwitchedOff.h"

#include "DesktopTest.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace lumaro {

namespace {

QDBusMessage launcherCall(const QString& method)
{
    auto message = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties"), method);
    message << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled");
    return message;
}

bool setAccessibilitySwitch(bool on)
{
    auto message = launcherCall(QStringLiteral("Set"));
    // Properties.Set takes its value as a D-Bus variant, so the bool is wrapped rather than
    // appended bare.
    message << QVariant::fromValue(QDBusVariant(on));
    return QDBusConnection::sessionBus().call(message, QDBus::Block, dbusTimeoutMilliseconds).type()
        == QDBusMessage::ReplyMessage;
}

}  // namespace

AccessibilitySwitchedOff::AccessibilitySwitchedOff()
    : m_switched(setAccessibilitySwitch(false))
{
}

AccessibilitySwitchedOff::~AccessibilitySwitchedOff()
{
    // Sent even when the constructor's call failed; the earlier value is not remembered, on is
    // simply written.
    setAccessibilitySwitch(true);
}

bool accessibilitySwitch()
{
    const QDBusReply<QDBusVariant> reply = QDBusConnection::sessionBus().call(
        launcherCall(QStringLiteral("Get")), QDBus::Block, dbusTimeoutMilliseconds);
    return reply.isValid() && reply.value().variant().toBool();
}

}  // namespace lumaro
