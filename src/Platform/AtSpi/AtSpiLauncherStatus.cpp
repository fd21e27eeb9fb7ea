/*
 * Keeps a copy of the accessibility launcher's switches and of whether it hands out a bus address.
 * refresh() sends two asynchronous questions and joins their answers, propertiesChanged() merges
 * announced changes, and switchOn() has another thread do the blocking calls while it waits up to
 * a deadline. All three end in assign(), which stores a reading and emits changed() if it differs.
 * m_asking keeps one refresh under way at a time, and m_changesHeard shows whether an answer was
 * overtaken by a signal.
 */
#include "Platform/AtSpi/AtSpiLauncherStatus.h"

#include "Platform/LogCategories.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include <condition_variable>
#include <mutex>

namespace lumaro {

namespace {

const QString launcherService = QStringLiteral("org.a11y.Bus");
const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString isEnabledKey = QStringLiteral("IsEnabled");
const QString screenReaderKey = QStringLiteral("ScreenReaderEnabled");

// GetAll brings both switches in one reply, so they come from the same moment.
QDBusMessage switchesQuestion()
{
    auto message = QDBusMessage::createMethodCall(
        launcherService, launcherPath, propertiesInterface, QStringLiteral("GetAll"));
    message << statusInterface;
    return message;
}

// The launcher hands out the address while the bus it started runs.
QDBusMessage addressQuestion()
{
    return QDBusMessage::createMethodCall(
        launcherService, launcherPath, launcherService, QStringLiteral("GetAddress"));
}

bool isReply(const QDBusMessage& message)
{
    return message.type() == QDBusMessage::ReplyMessage;
}

// No answer in time, as opposed to an error that the launcher or the bus gave (no launcher on the bus, say).
bool isUnanswered(const QDBusMessage& message)
{
    // An invalid message holds neither a reply nor an error, so it says nothing about the launcher
    // and counts as no answer.
    if (message.type() == QDBusMessage::InvalidMessage)
        return true;
    if (message.type() != QDBusMessage::ErrorMessage)
        return false;
    const QDBusError::ErrorType error = QDBusError(message).type();
    return error == QDBusError::NoReply || error == QDBusError::Timeout;
}

// One unanswered question voids the whole reading, so the caller keeps what it had. An error is an
// answer, though: if the switches arrive with IsEnabled true and the address request fails with an
// error, the reading has isEnabled true and hasBus false. Switches missing from the map read as
// false.
std::optional<AtSpiLauncherReading> readingOf(const QDBusMessage& switches, const QDBusMessage& address)
{
    if (isUnanswered(switches) || isUnanswered(address))
        return std::nullopt;
    AtSpiLauncherReading reading;
    if (isReply(switches) && !switches.arguments().isEmpty()) {
        const QVariantMap properties = qdbus_cast<QVariantMap>(switches.arguments().constFirst());
        reading.isEnabled = properties.value(isEnabledKey).toBool();
        reading.screenReaderEnabled = properties.value(screenReaderKey).toBool();
    }
    reading.hasBus = isReply(address) && !address.arguments().isEmpty()
        && !address.arguments().constFirst().toString().isEmpty();
    return reading;
}

// Runs on the kept thread.
std::optional<AtSpiLauncherReading> switchOnNow(const QDBusConnection& sessionBus, int callTimeout)
{
    auto message = QDBusMessage::createMethodCall(
        launcherService, launcherPath, propertiesInterface, QStringLiteral("Set"));
    message << statusInterface << isEnabledKey << QVariant::fromValue(QDBusVariant(true));
    // The result of Set is not looked at, because the questions that follow tell what the launcher
    // holds now. Set may take one callTimeout and the two questions, which run side by side, about
    // one more, so this can outlast the deadline of switchOn().
    sessionBus.call(message, QDBus::Block, callTimeout);
    QDBusPendingCall switches = sessionBus.asyncCall(switchesQuestion(), callTimeout);
    QDBusPendingCall address = sessionBus.asyncCall(addressQuestion(), callTimeout);
    switches.waitForFinished();
    address.waitForFinished();
    return readingOf(switches.reply(), address.reply());
}

}  // namespace

// Shared by switchOn() and the job on the other thread through a shared_ptr, so the job can still
// write its result after the waiting side has given up. The mutex guards done and reading.
struct AtSpiLauncherStatus::PendingSwitch {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::optional<AtSpiLauncherReading> reading;
};

AtSpiLauncherStatus::AtSpiLauncherStatus(
    QDBusConnection sessionBus, std::chrono::milliseconds callTimeout, QObject* parent)
    : QObject(parent)
    , m_sessionBus(std::move(sessionBus))
    , m_callTimeout(static_cast<int>(callTimeout.count()))
    , m_log(logCategory::accessibilityStatus)
{
    if (!m_sessionBus.isConnected()) {
        // Set directly, without changed(), as nobody can be connected to the signal during
        // construction.
        m_reading = AtSpiLauncherReading {};
        return;
    }
    // Connected before the first question goes out, so a change that happens while it is under way
    // is heard and counted.
    m_sessionBus.connect(launcherService, launcherPath, propertiesInterface,
        QStringLiteral("PropertiesChanged"), this,
        SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    refresh();
}

void AtSpiLauncherStatus::refresh()
{
    if (m_asking || !m_sessionBus.isConnected())
        return;
    m_asking = true;
    // Both questions go out at once, so the answer waits for one round with the launcher, not two.
    auto* switches
        = new QDBusPendingCallWatcher(m_sessionBus.asyncCall(switchesQuestion(), m_callTimeout), this);
    const QDBusPendingCall address = m_sessionBus.asyncCall(addressQuestion(), m_callTimeout);
    connect(switches, &QDBusPendingCallWatcher::finished, this,
        [this, address, heard = m_changesHeard](QDBusPendingCallWatcher* answered) {
            answered->deleteLater();
            // The address may have been answered long before this point; a watcher made for a
            // finished call still emits finished from the event loop, so the order of the two
            // answers does not matter.
            auto* addressAnswer = new QDBusPendingCallWatcher(address, this);
            connect(addressAnswer, &QDBusPendingCallWatcher::finished, this,
                [this, heard, switchesReply = answered->reply()](QDBusPendingCallWatcher* addressAnswered) {
                    addressAnswered->deleteLater();
                    // Cleared before the check below, since refresh() returns at once while it is
                    // set. If the question went out at a count of 3 and a signal has raised it to
                    // 4, the answer is dropped and both questions are asked again.
                    m_asking = false;
                    // A change announced meanwhile may be newer than this answer: the next one tells.
                    if (heard != m_changesHeard)
                        return refresh();
                    if (const auto reading = readingOf(switchesReply, addressAnswered->reply()))
                        assign(*reading);
                });
        });
}

void AtSpiLauncherStatus::switchOn(std::chrono::milliseconds deadline)
{
    if (!m_sessionBus.isConnected())
        return;
    // A job that is not done still occupies the thread, so a second one would only queue behind
    // it.
    if (m_switching) {
        const std::lock_guard lock(m_switching->mutex);
        if (!m_switching->done)
            return;
    }
    auto pending = std::make_shared<PendingSwitch>();
    m_switching = pending;
    m_switcher.run([pending, bus = m_sessionBus, timeout = m_callTimeout] {
        // The calls run without the lock, so the waiting side can take it, time out and return
        // while the launcher is silent.
        const auto reading = switchOnNow(bus, timeout);
        const std::lock_guard lock(pending->mutex);
        pending->reading = reading;
        pending->done = true;
        pending->answered.notify_all();
    });
    std::optional<AtSpiLauncherReading> reading;
    {
        std::unique_lock lock(pending->mutex);
        // The predicate covers an answer that came before the wait began, as well as spurious
        // wakeups. After a timeout the reading stays none and m_reading is left as it was.
        if (pending->answered.wait_for(lock, deadline, [&] { return pending->done; }))
            reading = pending->reading;
    }
    if (reading)
        assign(*reading);
}

void AtSpiLauncherStatus::propertiesChanged(
    const QString& interface, const QVariantMap& changes, const QStringList& invalidated)
{
    if (interface != statusInterface)
        return;
    ++m_changesHeard;
    if (m_reading) {
        AtSpiLauncherReading reading = *m_reading;
        // The present value serves as the default, so a signal that names only ScreenReaderEnabled
        // leaves isEnabled untouched.
        reading.isEnabled = changes.value(isEnabledKey, reading.isEnabled).toBool();
        reading.screenReaderEnabled = changes.value(screenReaderKey, reading.screenReaderEnabled).toBool();
        assign(reading);
    }
    // The signal tells only what changed: the rest comes from asking.
    if (!m_reading || !invalidated.isEmpty())
        refresh();
}

void AtSpiLauncherStatus::assign(const AtSpiLauncherReading& reading)
{
    // An empty m_reading equals no reading, so the first answer emits changed() even if everything
    // in it is off.
    if (m_reading == reading)
        return;
    m_reading = reading;
    qCDebug(m_log, "The accessibility launcher tells: switch %s, screen reader %s, %s",
        reading.isEnabled ? "on" : "off", reading.screenReaderEnabled ? "on" : "off",
        reading.hasBus ? "bus handed out" : "no bus");
    emit changed();
}

}  // namespace lumaro
