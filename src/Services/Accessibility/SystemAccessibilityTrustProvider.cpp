#include "Services/Accessibility/SystemAccessibilityTrustProvider.h"

#include "Platform/Xdg/DesktopSettingsProgram.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <condition_variable>
#include <mutex>

namespace lumaro {

namespace {

// Long enough for a busy local bus, short enough that a hung launcher never freezes the program.
constexpr std::chrono::milliseconds callTimeout {150};

const QString launcherService = QStringLiteral("org.a11y.Bus");
const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The accessibility pages of the desktops' own settings programs, tried in this order.
constexpr std::array settingsPages = {
    DesktopSettingsPage {"gnome-control-center", "universal-access"},
    DesktopSettingsPage {"systemsettings", "kcm_access"},
};

QDBusMessage call(const QDBusConnection& connection, const QDBusMessage& message)
{
    return connection.call(message, QDBus::Block, static_cast<int>(callTimeout.count()));
}

bool isReply(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

struct SystemAccessibilityTrustProvider::PendingReading {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::optional<Reading> reading;
};

SystemAccessibilityTrustProvider::SystemAccessibilityTrustProvider(
    QDBusConnection sessionBus, std::chrono::milliseconds answerDeadline)
    : m_sessionBus(std::move(sessionBus))
    , m_answerDeadline(answerDeadline)
{
}

AccessibilityTrust SystemAccessibilityTrustProvider::readTrust()
{
    return trustOf(read());
}

AccessibilityTrust SystemAccessibilityTrustProvider::requestAccess()
{
    return trustOf(read(true));
}

bool SystemAccessibilityTrustProvider::openSystemSettings()
{
    return DesktopSettingsProgram::open(settingsPages);
}

AccessibilityTrust SystemAccessibilityTrustProvider::trustOf(const std::optional<Reading>& reading)
{
    if (!reading)
        return {};
    return {(reading->isEnabled || reading->screenReaderEnabled) && reading->hasBus,
        reading->screenReaderEnabled};
}

std::optional<SystemAccessibilityTrustProvider::Reading> SystemAccessibilityTrustProvider::read(bool switchOn)
{
    if (!m_sessionBus.isConnected())
        return std::nullopt;
    if (m_pending) {
        const std::lock_guard lock(m_pending->mutex);
        if (!m_pending->done)
            return std::nullopt;
    }
    auto pending = std::make_shared<PendingReading>();
    m_pending = pending;
    m_reader.run([pending, bus = m_sessionBus, switchOn] {
        auto reading = readNow(bus, switchOn);
        const std::lock_guard lock(pending->mutex);
        pending->reading = reading;
        pending->done = true;
        pending->answered.notify_all();
    });
    std::unique_lock lock(pending->mutex);
    if (!pending->answered.wait_for(lock, m_answerDeadline, [&] { return pending->done; }))
        return std::nullopt;
    return pending->reading;
}

std::optional<SystemAccessibilityTrustProvider::Reading> SystemAccessibilityTrustProvider::readNow(
    const QDBusConnection& sessionBus, bool switchOn)
{
    if (switchOn) {
        auto message = QDBusMessage::createMethodCall(
            launcherService, launcherPath, propertiesInterface, QStringLiteral("Set"));
        message << statusInterface << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(true));
        call(sessionBus, message);
    }
    auto message = QDBusMessage::createMethodCall(
        launcherService, launcherPath, propertiesInterface, QStringLiteral("GetAll"));
    message << statusInterface;
    // Both questions go out at once, so the reading waits for one answer of the launcher, not two.
    QDBusPendingCall switchesCall = sessionBus.asyncCall(message, static_cast<int>(callTimeout.count()));
    // The launcher hands out the address while the bus it started runs.
    QDBusPendingCall addressCall
        = sessionBus.asyncCall(QDBusMessage::createMethodCall(launcherService, launcherPath, launcherService,
                                   QStringLiteral("GetAddress")),
            static_cast<int>(callTimeout.count()));
    switchesCall.waitForFinished();
    const QDBusMessage switches = switchesCall.reply();
    if (!isReply(switches) || switches.arguments().isEmpty())
        return std::nullopt;
    const QVariantMap properties = qdbus_cast<QVariantMap>(switches.arguments().constFirst());
    Reading reading {properties.value(QStringLiteral("IsEnabled")).toBool(),
        properties.value(QStringLiteral("ScreenReaderEnabled")).toBool()};
    addressCall.waitForFinished();
    const QDBusMessage address = addressCall.reply();
    reading.hasBus = isReply(address) && !address.arguments().isEmpty()
        && !address.arguments().constFirst().toString().isEmpty();
    return reading;
}

}  // namespace lumaro
