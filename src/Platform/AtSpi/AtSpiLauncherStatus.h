#pragma once

#include "Platform/Process/WorkerThread.h"

#include <QDBusConnection>
#include <QLoggingCategory>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace lumaro {

// What the session's accessibility bus launcher (org.a11y.Bus) tells: the desktop's accessibility switch,
// its screen-reader switch, and whether it hands out the accessibility bus.
struct AtSpiLauncherReading {
    bool isEnabled = false;
    bool screenReaderEnabled = false;
    bool hasBus = false;

    friend bool operator==(const AtSpiLauncherReading&, const AtSpiLauncherReading&) = default;
};

// The launcher's answer as it last gave it, kept current without the main thread ever waiting for the
// launcher: asked at construction and again on each refresh() by calls whose answers arrive later, and
// followed through the launcher's change signal. None until the launcher first answers. A question the
// launcher leaves unanswered changes nothing, so a hung launcher is never taken for switches that are off;
// a bus without a launcher, or no session bus at all, has everything off.
//
// switchOn(), for an explicit user action, is the one call that waits: on a thread kept for it (Qt's D-Bus
// thread, which every connection of the process shares, may itself be held up by a hung bus), and at most
// for the given time; a switching still stuck from before is not repeated, and one stuck when this goes is
// abandoned to end with the process.
class AtSpiLauncherStatus final : public QObject {
    Q_OBJECT

public:
    AtSpiLauncherStatus(
        QDBusConnection sessionBus, std::chrono::milliseconds callTimeout, QObject* parent = nullptr);

    AtSpiLauncherStatus(const AtSpiLauncherStatus&) = delete;
    AtSpiLauncherStatus& operator=(const AtSpiLauncherStatus&) = delete;

    const std::optional<AtSpiLauncherReading>& reading() const { return m_reading; }
    // Asks the launcher again, unless an earlier question is still unanswered; a different answer comes
    // with changed().
    void refresh();
    // Switches the accessibility on (it persists) and asks again, waiting at most `deadline` for the answer.
    void switchOn(std::chrono::milliseconds deadline);

signals:
    // The reading differs from the one before.
    void changed();

private slots:
    void propertiesChanged(
        const QString& interface, const QVariantMap& changes, const QStringList& invalidated);

private:
    struct PendingSwitch;

    void assign(const AtSpiLauncherReading& reading);

    QDBusConnection m_sessionBus;
    int m_callTimeout;
    QLoggingCategory m_log;
    std::optional<AtSpiLauncherReading> m_reading;
    bool m_asking = false;
    // How many change announcements have come, so an answer to a question asked before one is not taken
    // for newer than it.
    std::uint64_t m_changesHeard = 0;
    std::shared_ptr<PendingSwitch> m_switching;
    WorkerThread m_switcher;
};

}  // namespace lumaro
