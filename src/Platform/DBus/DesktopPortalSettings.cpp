#include "Platform/DBus/DesktopPortalSettings.h"

#include <QDBusMessage>

namespace lumaro {

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
// Start-up must not wait on a missing or hung portal.
constexpr int readTimeoutMilliseconds = 250;
// The portal's color-scheme value for "prefer dark".
constexpr uint preferDark = 1;

// Older portals wrap the value of Read in a second variant.
QVariant unwrapped(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

}  // namespace

DesktopPortalSettings::DesktopPortalSettings(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
        SLOT(settingChanged(QString, QString, QDBusVariant)));
    for (const auto& [group, key] :
        {std::pair {appearanceGroup, colorSchemeKey}, std::pair {interfaceGroup, animationsKey}}) {
        QDBusMessage read = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
        read << group << key;
        const QDBusMessage reply = m_bus.call(read, QDBus::Block, readTimeoutMilliseconds);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            apply(group, key, unwrapped(reply.arguments().constFirst()));
    }
}

void DesktopPortalSettings::settingChanged(
    const QString& group, const QString& key, const QDBusVariant& value)
{
    apply(group, key, unwrapped(value.variant()));
    emit changed();
}

void DesktopPortalSettings::apply(const QString& group, const QString& key, const QVariant& value)
{
    if (group == appearanceGroup && key == colorSchemeKey)
        m_colorScheme = value.toUInt() == preferDark ? ColorScheme::dark : ColorScheme::light;
    else if (group == interfaceGroup && key == animationsKey && value.canConvert<bool>())
        m_reducesMotion = !value.toBool();
}

}  // namespace lumaro
