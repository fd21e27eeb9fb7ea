#include "Services/Accessibility/SystemAccessibilityTrustProvider.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QVariantMap>

#include <array>

namespace lumaro {

namespace {

// Long enough for a busy local bus, short enough that a hung launcher never freezes the program.
constexpr int callTimeoutMilliseconds = 150;

const QString launcherService = QStringLiteral("org.a11y.Bus");
const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

struct SettingsProgram {
    const char* name;
    const char* argument;
};

// The accessibility pages of the desktops' own settings programs, tried in this order.
constexpr std::array settingsPrograms = {
    SettingsProgram {"gnome-control-center", "universal-access"},
    SettingsProgram {"systemsettings", "kcm_access"},
};

QDBusMessage call(const QDBusConnection& connection, const QDBusMessage& message)
{
    return connection.call(message, QDBus::Block, callTimeoutMilliseconds);
}

bool isReply(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

SystemAccessibilityTrustProvider::SystemAccessibilityTrustProvider(QDBusConnection sessionBus)
    : m_sessionBus(std::move(sessionBus))
{
}

bool SystemAccessibilityTrustProvider::isTrusted()
{
    const auto switches = readStatusSwitches();
    return switches && (switches->isEnabled || switches->screenReaderEnabled) && accessibilityBusRuns();
}

bool SystemAccessibilityTrustProvider::requestAccess()
{
    auto message = QDBusMessage::createMethodCall(
        launcherService, launcherPath, propertiesInterface, QStringLiteral("Set"));
    message << statusInterface << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(true));
    call(m_sessionBus, message);
    return isTrusted();
}

bool SystemAccessibilityTrustProvider::isScreenReaderEnabled()
{
    const auto switches = readStatusSwitches();
    return switches && switches->screenReaderEnabled;
}

bool SystemAccessibilityTrustProvider::openSystemSettings()
{
    for (const SettingsProgram& program : settingsPrograms) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program.name));
        if (!path.isEmpty())
            return QProcess::startDetached(path, {QString::fromLatin1(program.argument)});
    }
    return false;
}

std::optional<SystemAccessibilityTrustProvider::StatusSwitches>
SystemAccessibilityTrustProvider::readStatusSwitches()
{
    if (!m_sessionBus.isConnected())
        return std::nullopt;
    auto message = QDBusMessage::createMethodCall(
        launcherService, launcherPath, propertiesInterface, QStringLiteral("GetAll"));
    message << statusInterface;
    const QDBusMessage reply = call(m_sessionBus, message);
    if (!isReply(reply) || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    return StatusSwitches {properties.value(QStringLiteral("IsEnabled")).toBool(),
        properties.value(QStringLiteral("ScreenReaderEnabled")).toBool()};
}

bool SystemAccessibilityTrustProvider::accessibilityBusRuns()
{
    // The launcher hands out the address only while the bus it started runs. Connecting to the bus itself
    // is left to the code that reads controls: a bus that accepts the socket but never answers would block
    // the connection's handshake far longer than a permission read may take.
    const QDBusMessage reply = call(m_sessionBus,
        QDBusMessage::createMethodCall(
            launcherService, launcherPath, launcherService, QStringLiteral("GetAddress")));
    return isReply(reply) && !reply.arguments().isEmpty()
        && !reply.arguments().constFirst().toString().isEmpty();
}

}  // namespace lumaro
