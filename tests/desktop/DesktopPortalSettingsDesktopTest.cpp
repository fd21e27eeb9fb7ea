/*
 * Tests DesktopPortalSettings against a settings portal that the test controls. SlowPortal takes
 * the portal's name on the session bus and holds each Read, and the test then decides when to
 * answer it or announce a change, which fixes the order of events. The fixture starts the portal
 * before a test makes its settings object, so the first Reads find it. Since SlowPortal has
 * Q_OBJECT in a .cpp file, the moc output is included at the end.
 */
#include "support/DesktopTest.h"

#include "Platform/DBus/DesktopPortalSettings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

#include <vector>

using namespace lumaro;

namespace desktop_portal_settings_desktop_test {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");
const QString desktopInterface = QStringLiteral("org.gnome.desktop.interface");
const QString animations = QStringLiteral("enable-animations");

// The settings portal on the test desktop's session bus, on a connection of its own, which holds every
// Read until the test answers it, as a portal that the bus is still starting does.
class SlowPortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // A named connection separate from sessionBus(), so the calls and signals really cross the bus
    // although both ends live in one process.
    SlowPortal()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("slow-portal")))
    {
    }

    // Gives up the path, the name and the connection, so that the next test's portal can take the
    // same ones.
    ~SlowPortal() override
    {
        m_bus.unregisterObject(portalPath);
        m_bus.unregisterService(portalService);
        QDBusConnection::disconnectFromBus(QStringLiteral("slow-portal"));
    }

    bool start()
    {
        // The object is exported before the name is taken, so whoever sees the name can already
        // call it. False when either step fails.
        return m_bus.registerObject(portalPath, this, QDBusConnection::ExportAllSlots)
            && m_bus.registerService(portalService);
    }

    // The Reads asked so far and not yet answered, as "group/key".
    QStringList waiting() const
    {
        QStringList keys;
        for (const QDBusMessage& read : m_reads)
            keys << read.arguments().value(0).toString() + u'/' + read.arguments().value(1).toString();
        return keys;
    }

    // Answers the oldest held Read of that group and key; sends nothing when none is waiting.
    void answer(const QString& group, const QString& key, const QVariant& value)
    {
        for (auto read = m_reads.begin(); read != m_reads.end(); ++read) {
            if (read->arguments().value(0) == group && read->arguments().value(1) == key) {
                // The QDBusVariant makes the value travel as a D-Bus variant, the type that Read
                // declares as its result.
                m_bus.send(read->createReply(QVariant::fromValue(QDBusVariant(value))));
                // Erasing invalidates the iterator, so the function returns right after it.
                m_reads.erase(read);
                return;
            }
        }
    }

    void announce(const QString& group, const QString& key, const QVariant& value)
    {
        QDBusMessage change
            = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        change << group << key << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(change);
    }

public slots:
    // The slot's name and parameter types are what callers see on the bus, so the capital letter
    // has to stay.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        Q_UNUSED(group)
        Q_UNUSED(key)
        setDelayedReply(true);
        // With the delayed reply set, Qt ignores the value returned below. The stored message is
        // what answer() later builds the reply from.
        m_reads.push_back(message());
        return {};
    }

private:
    QDBusConnection m_bus;
    std::vector<QDBusMessage> m_reads;
};

class DesktopPortalSettingsDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(portal.start()) << "the test desktop's bus has a settings portal already";
    }

    SlowPortal portal;
};

}  // namespace desktop_portal_settings_desktop_test

using namespace desktop_portal_settings_desktop_test;

TEST_F(DesktopPortalSettingsDesktopTest, TheSettingsArriveWhenThePortalAnswersWithoutHoldingUpTheStart)
{
    DesktopPortalSettings settings(QDBusConnection::sessionBus());
    // Made while the portal holds its answers: the defaults until then.
    EXPECT_EQ(settings.colorScheme(), ColorScheme::light);
    EXPECT_FALSE(settings.reducesMotion());
    // The portal answers on this same thread, so a constructor that waited for its Reads would
    // have held up the test before this point.
    ASSERT_TRUE(waitUntil([&] { return portal.waiting().size() == 2; }))
        << portal.waiting().join(u' ').toStdString();

    // Created after the defaults were checked, so it counts just the two changes caused below.
    QSignalSpy changes(&settings, &DesktopPortalSettings::changed);
    portal.answer(appearance, colorScheme, 1u);
    EXPECT_TRUE(waitUntil([&] { return settings.colorScheme() == ColorScheme::dark; }));
    // The meaning is reversed: animations set to false means that motion is reduced.
    portal.answer(desktopInterface, animations, false);
    EXPECT_TRUE(waitUntil([&] { return settings.reducesMotion(); }));
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(DesktopPortalSettingsDesktopTest, AChangeAnnouncedBeforeTheAnswerIsKept)
{
    DesktopPortalSettings settings(QDBusConnection::sessionBus());
    ASSERT_TRUE(waitUntil([&] { return portal.waiting().size() == 2; }));

    // The bus passes the change on once it has the subscription, which may still be on its way.
    ASSERT_TRUE(waitUntil([&] {
        // Announced again on each poll, because a signal sent before the subscription is in place
        // is lost. Repeating the same value does no harm.
        portal.announce(appearance, colorScheme, 1u);
        return settings.colorScheme() == ColorScheme::dark;
    }));
    // The answer to the Read asked at start is older than the change.
    portal.answer(appearance, colorScheme, 0u);
    portal.answer(desktopInterface, animations, false);
    // This answer was sent after the outdated one on the same connection, and D-Bus keeps that
    // order. Once it has taken effect, the outdated answer has arrived too, so the check below
    // cannot pass too early.
    ASSERT_TRUE(waitUntil([&] { return settings.reducesMotion(); }));
    EXPECT_EQ(settings.colorScheme(), ColorScheme::dark);
}

#include "DesktopPortalSettingsDesktopTest.moc"
