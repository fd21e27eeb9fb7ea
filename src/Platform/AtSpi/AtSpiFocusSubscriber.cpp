/*
 * Turns D-Bus signals about the keyboard focus into updates of a shared focus cache. subscribe()
 * gets the connection, hooks up the two signal slots once per connection, registers with the
 * accessibility registry and only then marks the cache as following. From then on the event loop
 * calls stateChanged() and nameOwnerChanged(), which write to the cache. A failure on the way ends
 * in stopFollowing(), and a later subscribe() resumes from the step that is still missing.
 */
#include "Platform/AtSpi/AtSpiFocusSubscriber.h"

#include "Platform/AtSpi/AccessibleFocusCache.h"
#include "Platform/LogCategories.h"

#include <QDBusConnection>
#include <QStringList>

namespace lumaro {

namespace {

const QString focusedState = QStringLiteral("focused");
const QString registeredEvent = QStringLiteral("object:state-changed:focused");

}  // namespace

std::optional<AccessibleFocusChange> focusChangeFrom(
    const QString& sender, const QString& path, const QList<QVariant>& arguments)
{
    // The types are compared exactly, since toInt() would turn a value of another type into 0 and
    // report a lost focus. Arguments ("focused", 1) give a gain and ("focused", 0) a loss, while
    // ("showing", 1) gives none.
    if (sender.isEmpty() || path.isEmpty() || arguments.size() < 2
        || arguments.at(0).metaType() != QMetaType::fromType<QString>()
        || arguments.at(1).metaType() != QMetaType::fromType<int>()
        || arguments.at(0).toString() != focusedState)
        return std::nullopt;
    return AccessibleFocusChange {{sender, path}, arguments.at(1).toInt() != 0};
}

AtSpiFocusSubscriber::AtSpiFocusSubscriber(AccessibleFocusCache& cache, std::chrono::milliseconds timeout)
    : m_cache(cache)
    , m_timeout(timeout)
    , m_log(logCategory::accessibilityFocus)
{
}

AtSpiFocusSubscriber::~AtSpiFocusSubscriber()
{
    m_cache.setFollowing(false);
}

void AtSpiFocusSubscriber::subscribe()
{
    auto connection = m_bus.connection(m_timeout);
    if (!connection) {
        stopFollowing("the accessibility bus cannot be reached");
        return;
    }
    // AtSpiBusConnection makes up a new name for each connection, so an equal name means that the
    // slots are still hooked up to this one.
    if (connection->name() == m_listenedOn && m_cache.isFollowing())
        return;
    if (connection->name() != m_listenedOn) {
        // A new connection: whatever the old one announced may be out of date.
        m_cache.setFollowing(false);
        m_listenedOn.clear();
        if (!listenOn(*connection)) {
            stopFollowing("the accessibility bus refused the subscription");
            return;
        }
        // Stored before the registration on purpose: if that fails, the next subscribe() on this
        // connection registers again without connecting the slots a second time, which would
        // deliver each signal twice.
        m_listenedOn = connection->name();
    }
    if (!registerFocusEvents(*connection)) {
        stopFollowing("the accessibility registry did not answer the subscription");
        return;
    }
    m_cache.setFollowing(true);
    qCInfo(m_log, "Following the focus announcements of the accessibility bus");
}

void AtSpiFocusSubscriber::stateChanged(const QDBusMessage& message)
{
    const auto change = focusChangeFrom(message.service(), message.path(), message.arguments());
    if (!change)
        return;
    if (change->gained)
        m_cache.focusGained(change->element);
    else
        m_cache.focusLost(change->element);
}

void AtSpiFocusSubscriber::nameOwnerChanged(const QString& name, const QString&, const QString& newOwner)
{
    // An empty new owner means that the name has left the bus.
    if (newOwner.isEmpty())
        m_cache.applicationLeft(name);
}

bool AtSpiFocusSubscriber::listenOn(QDBusConnection& connection)
{
    // The bus filters: only focus changes, and names that lose their owner, wake this thread.
    return connection.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
               QStringLiteral("StateChanged"), {focusedState}, QString(), this,
               SLOT(stateChanged(QDBusMessage)))
        && connection.connect(QString(), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"),
            {QString(), QString(), QLatin1String("")}, QString(), this,
            SLOT(nameOwnerChanged(QString, QString, QString)));
}

bool AtSpiFocusSubscriber::registerFocusEvents(QDBusConnection& connection)
{
    // Applications announce focus changes only while someone has registered for them; the registry drops the
    // registration when this connection goes.
    auto request = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/registry"), QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("RegisterEvent"));
    request << registeredEvent << QStringList() << QString();
    return connection.call(request, QDBus::Block, static_cast<int>(m_timeout.count())).type()
        == QDBusMessage::ReplyMessage;
}

void AtSpiFocusSubscriber::stopFollowing(const char* reason)
{
    // Must run before the flag is cleared below, because isFollowing() tells a fresh loss from a
    // failure that repeats.
    if (m_cache.isFollowing() || !m_hasReported)
        qCInfo(m_log, "Focus announcements are not followed: %s", reason);
    m_hasReported = true;
    m_cache.setFollowing(false);
}

}  // namespace lumaro
