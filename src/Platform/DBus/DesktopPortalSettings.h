#pragma once

#include "Models/ColorScheme.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QSet>

namespace lumaro {

// The desktop's colour-scheme preference and its animation switch from the settings portal
// (org.freedesktop.portal.Settings), asked for once at start and kept current from the portal's change
// signal, so reading them costs nothing. Until the portal answers, and without one: light, and animations
// on; changed tells when an answer or a change arrives.
class DesktopPortalSettings final : public QObject {
    Q_OBJECT
public:
    explicit DesktopPortalSettings(const QDBusConnection& bus, QObject* parent = nullptr);

    ColorScheme colorScheme() const { return m_colorScheme; }
    // The desktop's "enable animations" switch is off.
    bool reducesMotion() const { return m_reducesMotion; }

signals:
    void changed();

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void apply(const QString& group, const QString& key, const QVariant& value);

    QDBusConnection m_bus;
    ColorScheme m_colorScheme = ColorScheme::light;
    bool m_reducesMotion = false;
    // The settings whose change the portal has announced, as "group/key".
    QSet<QString> m_changedKeys;
};

}  // namespace lumaro
