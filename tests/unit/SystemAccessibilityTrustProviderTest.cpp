/*
 * Exercises the trust provider against real processes and a real message bus, so nothing on the
 * developer's desktop is read or changed. The settings tests swap PATH for a temporary directory
 * and check which command line gets recorded there. The bus tests start a private daemon, put a
 * launcher on one connection and the provider on another, and then poll with qWaitFor, whose event
 * processing lets replies and signals arrive. The bus is declared before its users so that it
 * outlives them.
 */
#include "Services/Accessibility/SystemAccessibilityTrustProvider.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace lumaro;

namespace system_accessibility_trust_provider_test {

// Replaces PATH with a directory of stand-in programs that write their arguments to a file.
class FakeSettingsPrograms {
public:
    // The old PATH is read before the body overwrites it. The new value holds nothing but the
    // temporary directory, so a settings program installed on the machine cannot be found. The
    // environment belongs to the whole process, hence the restore in the destructor.
    FakeSettingsPrograms()
        : m_savedPath(qgetenv("PATH"))
    {
        qputenv("PATH", m_directory.path().toLocal8Bit());
    }
    ~FakeSettingsPrograms() { qputenv("PATH", m_savedPath); }

    void install(const QString& name)
    {
        QFile script(m_directory.filePath(name));
        script.open(QIODevice::WriteOnly);
        // The script writes to a temporary name and then renames it, so a reader polling for the
        // record never sees it half written. The mv needs its full path because the script
        // inherits the replaced PATH.
        script.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" > '%2.tmp' && /bin/mv '%2.tmp' '%2'\n")
                         .arg(name, recordPath())
                         .toLocal8Bit());
        // Closing flushes the text to disk before the script can be started.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The command line the started program recorded, once it has run.
    QString startedCommand() const
    {
        QFile record(recordPath());
        // The program runs on its own, so the record may appear later than the call that started
        // it. After ten seconds the wait ends, the open fails and the result is an empty string,
        // which makes the caller's comparison fail instead of hanging.
        const QDeadlineTimer deadline(10000);
        while (!record.exists() && !deadline.hasExpired())
            QThread::msleep(10);
        record.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(record.readAll()).trimmed();
    }

private:
    QString recordPath() const { return m_directory.filePath(QStringLiteral("started")); }

    QTemporaryDir m_directory;
    QByteArray m_savedPath;
};

const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// A bus of the test's own, with a connection for the launcher and one for the provider. It starts no
// services: the session's configuration would start the desktop's real launcher when asked for it.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString config = m_directory.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        // The policy lets any client own any name and send to any destination, which the launcher
        // needs to claim its name. With no service directory listed, a call to a name nobody owns
        // gets an error at once. The daemon picks the socket's name inside the temporary
        // directory.
        file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\"><allow "
                                  "send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                  "<allow own=\"*\"/></policy></busconfig>")
                       .arg(m_directory.path())
                       .toUtf8());
        file.close();
        // Staying in the foreground keeps the daemon a direct child, so killing this process
        // really ends the bus. The address has to be read from its output because the socket name
        // is not known beforehand.
        m_daemon.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                QStringLiteral("--print-address")});
        if (m_daemon.waitForReadyRead(10000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    // The connections are released by name before the daemon dies. Waiting after the kill means
    // the process is gone before QProcess and the directory holding its socket are destroyed.
    ~PrivateBus()
    {
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QDBusConnection connect()
    {
        // Qt keeps connections in a process-wide table by name, and asking for a known name
        // returns the existing one. The shared counter keeps names distinct across tests, so the
        // launcher and the provider are separate clients on the bus.
        m_names.append(QStringLiteral("lumaro-trust-test-%1").arg(++s_connections));
        return QDBusConnection::connectToBus(m_address, m_names.constLast());
    }

private:
    static inline int s_connections = 0;
    QTemporaryDir m_directory;
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

// The accessibility bus launcher's status switches and bus address as it answers them, or, hung, does not.
// It answers on a thread of its own, so also while the provider waits for it.
class FakeLauncher final : public QDBusVirtualObject {
public:
    explicit FakeLauncher(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
        // The object moves to its thread before it is registered, so that calls are handled there
        // from the start. The path is registered before the service name, so a client that sees
        // the name can already reach the object.
        moveToThread(&m_thread);
        m_thread.start();
        m_bus.registerVirtualObject(launcherPath, this);
        m_bus.registerService(QStringLiteral("org.a11y.Bus"));
    }
    ~FakeLauncher() override
    {
        // The thread must have stopped before the members go away, or a call could still be
        // running on a half-destroyed object.
        m_thread.quit();
        m_thread.wait();
    }
    FakeLauncher(const FakeLauncher&) = delete;
    FakeLauncher& operator=(const FakeLauncher&) = delete;

    // These are atomic because the test thread sets and reads them while the launcher's thread
    // handles calls.
    std::atomic<bool> answers = true;
    std::atomic<bool> isEnabled = false;
    std::atomic<bool> screenReaderEnabled = false;
    std::atomic<int> switchReads = 0;

    // The switches change, and the launcher says so.
    void change(const QString& name, bool value)
    {
        (name == QStringLiteral("IsEnabled") ? isEnabled : screenReaderEnabled) = value;
        // The new value is stored before the signal goes out, so a client that reads the switches
        // on hearing it gets the new state. The arguments are the interface, the changed
        // properties with their values, and an empty list of invalidated ones.
        auto signal = QDBusMessage::createSignal(
            launcherPath, propertiesInterface, QStringLiteral("PropertiesChanged"));
        signal << QStringLiteral("org.a11y.Status") << QVariantMap {{name, value}} << QStringList();
        m_bus.send(signal);
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (member == QStringLiteral("GetAll"))
            ++switchReads;
        // Returning true claims the message without replying, so the caller waits until its own
        // timeout. Returning false would make Qt send an error, which is already an answer. The
        // read was counted above, so ignored questions count too.
        if (!answers)
            return true;
        if (member == QStringLiteral("GetAll")) {
            const QVariantMap switches {{QStringLiteral("IsEnabled"), bool(isEnabled)},
                {QStringLiteral("ScreenReaderEnabled"), bool(screenReaderEnabled)}};
            return connection.send(message.createReply(QVariant::fromValue(switches)));
        }
        if (member == QStringLiteral("Set")) {
            // The arguments of Set are interface, property and value, the last wrapped in a D-Bus
            // variant. The property name is not looked at, so any Set changes isEnabled.
            isEnabled = message.arguments().value(2).value<QDBusVariant>().variant().toBool();
            return connection.send(message.createReply());
        }
        if (member == QStringLiteral("GetAddress"))
            return connection.send(
                message.createReply(QStringLiteral("unix:path=/tmp/lumaro-test-a11y-bus")));
        return false;
    }

private:
    QThread m_thread;
    QDBusConnection m_bus;
};

}  // namespace system_accessibility_trust_provider_test

using namespace system_accessibility_trust_provider_test;

TEST(SystemAccessibilityTrustProviderTest, OpensTheFirstKnownSettingsProgramOnItsAccessibilityPage)
{
    struct Case {
        QStringList installed;
        QString expected;
    };
    const Case cases[] = {
        {{"gnome-control-center", "systemsettings"}, "gnome-control-center universal-access"},
        {{"systemsettings"}, "systemsettings kcm_access"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // A fresh directory per case keeps the programs and the record of the previous case out of
        // this one.
        FakeSettingsPrograms programs;
        for (const QString& name : c.installed)
            programs.install(name);
        EXPECT_TRUE(SystemAccessibilityTrustProvider().openSystemSettings());
        EXPECT_EQ(programs.startedCommand().toStdString(), c.expected.toStdString());
    }
}

TEST(SystemAccessibilityTrustProviderTest, AnswersFalseWithoutASettingsProgram)
{
    const FakeSettingsPrograms programs;
    EXPECT_FALSE(SystemAccessibilityTrustProvider().openSystemSettings());
}

TEST(SystemAccessibilityTrustProviderTest, WithoutASessionBusNothingIsGrantedAndNothingCanBeRepaired)
{
    // A connection name that was never opened gives a disconnected connection. The expected values
    // are a definite false, not the unset state of a default AccessibilityTrust.
    SystemAccessibilityTrustProvider provider(QDBusConnection(QStringLiteral("lumaro-test-no-such-bus")));
    const AccessibilityTrust off {false, false};
    EXPECT_EQ(provider.readTrust(), off);
    EXPECT_EQ(provider.requestAccess(), off);
    EXPECT_FALSE(provider.canRepairAccess());
    EXPECT_FALSE(provider.resetAccessibilityRecord(QStringLiteral("com.velderan.lumaro")));
}

TEST(SystemAccessibilityTrustProviderTest, FollowsTheLaunchersAnswersAndItsChangeSignal)
{
    PrivateBus bus;
    FakeLauncher launcher(bus.connect());
    launcher.isEnabled = true;
    SystemAccessibilityTrustProvider provider(bus.connect());
    std::vector<AccessibilityTrust> told;
    provider.setTrustChangeHandler([&](const AccessibilityTrust& trust) { told.push_back(trust); });
    // Until the launcher's first answer arrives, nothing is known.
    EXPECT_EQ(provider.readTrust(), AccessibilityTrust {});

    const AccessibilityTrust granted {true, false};
    ASSERT_TRUE(QTest::qWaitFor([&] { return provider.readTrust() == granted; }));
    // The next change waits until this one has been reported, so the two cannot merge into one
    // notification. The count is two because the first answer was reported as well.
    launcher.change(QStringLiteral("IsEnabled"), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }));
    launcher.change(QStringLiteral("ScreenReaderEnabled"), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 3; }));
    // In the last entry IsEnabled is still false, yet the first value is true: the screen reader
    // switch alone is enough. Comparing the whole list also catches a repeated or missing report.
    const std::vector<AccessibilityTrust> expected {granted, {false, false}, {true, true}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(provider.readTrust(), expected.back());
}

// A launcher that does not answer is a passing fault: what it said last stands, and what it never said
// stays unknown, never "off".
TEST(SystemAccessibilityTrustProviderTest, AnUnansweredLauncherLeavesTheStateAsItWas)
{
    for (const bool answeredBefore : {true, false}) {
        SCOPED_TRACE(answeredBefore);
        PrivateBus bus;
        FakeLauncher launcher(bus.connect());
        launcher.isEnabled = true;
        launcher.answers = answeredBefore;
        SystemAccessibilityTrustProvider provider(bus.connect());
        if (answeredBefore) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return provider.readTrust().trusted.has_value(); }));
        }
        launcher.answers = false;
        const int asked = launcher.switchReads;

        // The provider asks again only once its last question has gone unanswered.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            provider.readTrust();
            // Starting from 1 counted read, the wait ends at 3: read 2 is ignored, and read 3
            // shows that the provider has already dealt with that failure. Both must fit into
            // qWaitFor's default five seconds.
            return launcher.switchReads >= asked + 2;
        }));
        EXPECT_EQ(provider.readTrust().trusted, answeredBefore ? std::optional(true) : std::nullopt);
    }
}

TEST(SystemAccessibilityTrustProviderTest, ABusWithoutALauncherHasTheAccessibilityOff)
{
    PrivateBus bus;
    SystemAccessibilityTrustProvider provider(bus.connect());
    const AccessibilityTrust off {false, false};
    // Here the bus itself replies that nobody owns the name. That counts as a definite off, unlike
    // the silence of a hung launcher, which leaves the state unknown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return provider.readTrust() == off; }));
}

TEST(SystemAccessibilityTrustProviderTest, RequestAccessSwitchesTheAccessibilityOn)
{
    PrivateBus bus;
    FakeLauncher launcher(bus.connect());
    SystemAccessibilityTrustProvider provider(bus.connect());
    const AccessibilityTrust off {false, false};
    // Waiting for the first answer makes sure the request starts from a known off state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return provider.readTrust() == off; }));

    // The result is compared without a wait, so requestAccess itself has to return the new state.
    // The launcher's own flag then confirms that the switch was really set over the bus.
    EXPECT_EQ(provider.requestAccess(), (AccessibilityTrust {true, false}));
    EXPECT_TRUE(launcher.isEnabled);
}
