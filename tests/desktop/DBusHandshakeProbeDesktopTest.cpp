#include "support/DesktopTest.h"

#include "Platform/DBus/DBusHandshakeProbe.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace lumaro;

namespace dbus_handshake_probe_desktop_test {

// A bus of the test's own, as dbus-daemon runs it: listening where told ("%1" stands for a folder of its
// own), with the ways in and the policy the configuration's rules give; ended when this goes away.
class PrivateBus {
public:
    PrivateBus(const QString& listen, const QString& rules)
    {
        const QString configuration = m_directory.filePath(QStringLiteral("bus.conf"));
        QFile file(configuration);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral("<busconfig><type>session</type><listen>%1</listen>%2</busconfig>")
                       .arg(listen.arg(m_directory.path()), rules)
                       .toUtf8());
        file.close();
        m_process.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + configuration, QStringLiteral("--print-address"),
                QStringLiteral("--nofork")});
        if (waitUntil([&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }))
            m_address = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_process.terminate();
        waitForEndOrKill(m_process);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Where the bus listens; empty when it did not start.
    const QString& address() const { return m_address; }

private:
    QTemporaryDir m_directory;
    QProcess m_process;
    QString m_address;
};

}  // namespace dbus_handshake_probe_desktop_test

using namespace dbus_handshake_probe_desktop_test;

using DBusHandshakeProbeDesktopTest = DesktopTest;

// Over TCP the bus sees no credentials: by default it takes the user's cookie from the keyring in HOME (the
// test desktop's own); configured for anonymous clients, it may serve them, or drop them once they begin. A
// bus whose policy keeps every message from its clients never answers their first call.
TEST_F(DBusHandshakeProbeDesktopTest, ARealBusAnswersWhenItServesTheClientsItAuthenticates)
{
    const QString unixSocket = QStringLiteral("unix:dir=%1");
    const QString tcp = QStringLiteral("tcp:host=127.0.0.1,port=0");
    // The policy of a session bus: anything goes.
    const QString openPolicy
        = QStringLiteral("<policy context=\"default\"><allow send_destination=\"*\" "
                         "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                         "</policy>");
    const QString anonymous = QStringLiteral("<auth>ANONYMOUS</auth>");
    const struct {
        const char* name;
        QString listen;
        QString rules;
        bool answers;
    } cases[] = {
        {"over a unix socket", unixSocket, openPolicy, true},
        {"over TCP", tcp, openPolicy, true},
        {"over TCP with the cookie alone", tcp, QStringLiteral("<auth>DBUS_COOKIE_SHA1</auth>") + openPolicy,
            true},
        {"over TCP to anonymous clients", tcp, anonymous + QStringLiteral("<allow_anonymous/>") + openPolicy,
            true},
        {"over TCP, dropping anonymous clients", tcp, anonymous + openPolicy, false},
        {"keeping its messages from its clients", unixSocket,
            QStringLiteral("<policy context=\"default\"><allow send_destination=\"*\"/></policy>"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PrivateBus bus(c.listen, c.rules);
        ASSERT_FALSE(bus.address().isEmpty());
        // A bus that does not answer is given up on at the bound, which need not be long.
        EXPECT_EQ(
            dbusBusAnswers(bus.address(), c.answers ? std::chrono::seconds(5) : std::chrono::seconds(1)),
            c.answers)
            << bus.address().toStdString();
    }
}
