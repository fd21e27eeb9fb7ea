#include "Platform/DBus/DesktopPortalSettings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace lumaro {

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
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
    // QtDBus matches the slot's arguments by type name, which is known only once the type is registered:
    // without it the subscription fails and the desktop's changes go unheard.
    qRegisterMetaType<QDBusVariant>();
    m_bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
        SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Asked without waiting: at login the bus may still be starting the portal, which can take longer
    // than anyone should wait, and nothing the program starts with needs the answers at once.
    for (const auto& [group, key] :
        {std::pair {appearanceGroup, colorSchemeKey}, std::pair {interfaceGroup, animationsKey}}) {
        QDBusMessage read = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
        read << group << key;
        auto* answer = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this, group = group, key = key](QDBusPendingCallWatcher* watcher) {
                watcher->deleteLater();
                const QDBusMessage reply = watcher->reply();
                // A change the portal announced meanwhile is newer than the value read.
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()
                    || m_changedKeys.contains(group + u'/' + key))
                    return;
                apply(group, key, unwrapped(reply.arguments().constFirst()));
                emit changed();
            });
    }
}

void DesktopPortalSettings::settingChanged(
    const QString& group, const QString& key, const QDBusVariant& value)
{
    m_changedKeys.insert(group + u'/' + key);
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
