#pragma once

#include "Platform/AccessibilityTree.h"
#include "Platform/AtSpi/AtSpiBusConnection.h"

#include <QDBusMessage>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QVariant>

#include <chrono>
#include <optional>

namespace lumaro {

class AccessibleFocusCache;

// An element that an application announced gaining or losing the keyboard focus.
struct AccessibleFocusChange {
    AccessibleElement element;
    bool gained = false;

    friend bool operator==(const AccessibleFocusChange&, const AccessibleFocusChange&) = default;
};

// The focus change an AT-SPI StateChanged signal announces, from its sender, object path and arguments (the
// state's name, then 1 for set or 0 for cleared); none for every other state and for signals of another
// shape.
std::optional<AccessibleFocusChange> focusChangeFrom(
    const QString& sender, const QString& path, const QList<QVariant>& arguments);

// Subscribes to the focus announcements on the accessibility bus, on a connection of its own, and hands each
// one to the cache: the bus delivers only focus changes and applications leaving, and the registry asks the
// applications to announce their focus changes while the subscription lasts. Lives on the focus listener's
// thread; its slots run there.
class AtSpiFocusSubscriber final : public QObject {
    Q_OBJECT
public:
    // Every request to the bus waits at most `timeout`.
    AtSpiFocusSubscriber(AccessibleFocusCache& cache, std::chrono::milliseconds timeout);
    ~AtSpiFocusSubscriber() override;

public slots:
    // Connects, subscribes and registers, unless the subscription on the current connection stands. A bus
    // that cannot be reached or does not take the registration leaves the cache not following, and is logged.
    void subscribe();

private slots:
    void stateChanged(const QDBusMessage& message);
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    bool listenOn(QDBusConnection& connection);
    bool registerFocusEvents(QDBusConnection& connection);
    void stopFollowing(const char* reason);

    AccessibleFocusCache& m_cache;
    std::chrono::milliseconds m_timeout;
    AtSpiBusConnection m_bus;
    // The connection whose signals reach the slots, by name; empty while none.
    QString m_listenedOn;
    // Whether a failure has been logged: only the first, and each one after following, are.
    bool m_hasReported = false;
    QLoggingCategory m_log;
};

}  // namespace lumaro
