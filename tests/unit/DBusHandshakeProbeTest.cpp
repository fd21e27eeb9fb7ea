#include "Platform/DBus/DBusHandshakeProbe.h"
#include "fakes/ListeningSocket.h"
#include "fakes/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumaro;
using namespace std::chrono_literals;
using lumaro::testing::ListeningSocket;

TEST(DBusHandshakeProbeTest, OnlyABusThatAcceptsTheAuthenticationAnswers)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("bus"));
    const ListeningSocket bus(path);
    ASSERT_TRUE(bus.isListening());
    const QString address = QStringLiteral("unix:path=%1,guid=0123").arg(path);

    const QString stoppedPath = directory.filePath(QStringLiteral("stopped"));
    const ListeningSocket stopped(stoppedPath);
    ASSERT_TRUE(stopped.isListening());
    EXPECT_FALSE(dbusBusAnswers(QStringLiteral("unix:path=") + stoppedPath, 50ms));
    {
        const auto server = bus.answerOnce("OK 0123456789abcdef\r\n");
        EXPECT_TRUE(dbusBusAnswers(address, 5s));
    }
    {
        const auto server = bus.answerOnce("REJECTED EXTERNAL\r\n");
        EXPECT_FALSE(dbusBusAnswers(address, 5s));
    }
    EXPECT_FALSE(dbusBusAnswers(QStringLiteral("unix:path=%1").arg(directory.filePath("none")), 5s));
    EXPECT_FALSE(dbusBusAnswers(QStringLiteral("tcp:host=localhost,port=1"), 5s));
}

TEST(DBusHandshakeProbeTest, ABusOverTcpAnswersWhenItTakesTheAuthenticationOrOffersAnotherWay)
{
    const ListeningSocket bus {ListeningSocket::Loopback {}};
    ASSERT_TRUE(bus.isListening());
    const QString address = QStringLiteral("tcp:host=127.0.0.1,port=%1,family=ipv4").arg(bus.port());

    for (const char* reply : {"OK 0123456789abcdef\r\n", "REJECTED DBUS_COOKIE_SHA1\r\n"}) {
        SCOPED_TRACE(reply);
        const auto server = bus.answerOnce(reply);
        EXPECT_TRUE(dbusBusAnswers(address, 5s));
    }
    {
        const auto server = bus.answerOnce("ERROR\r\n");
        EXPECT_FALSE(dbusBusAnswers(address, 5s));
    }
    // Last: the connection a bus that never answers took stays in its backlog.
    EXPECT_FALSE(dbusBusAnswers(address, 50ms));
}

TEST(DBusHandshakeProbeTest, ANonceTcpClientSendsTheNonceFirst)
{
    QTemporaryDir directory;
    const QByteArray nonce = "0123456789abcdef";
    const QString nonceFile = directory.filePath(QStringLiteral("nonce"));
    ASSERT_TRUE(lumaro::testing::putFile(nonceFile, nonce));
    const ListeningSocket bus {ListeningSocket::Loopback {}};
    ASSERT_TRUE(bus.isListening());

    const auto server
        = bus.answerOnce("OK 0123456789abcdef\r\n", nonce + QByteArray(1, '\0') + "AUTH EXTERNAL ");
    EXPECT_TRUE(dbusBusAnswers(
        QStringLiteral("nonce-tcp:host=127.0.0.1,port=%1,noncefile=%2").arg(bus.port()).arg(nonceFile), 5s));
}

TEST(DBusHandshakeProbeTest, TriesTheEntriesInOrderAndFollowsOnlySocketKinds)
{
    QTemporaryDir directory;
    const ListeningSocket bus {ListeningSocket::Loopback {}};
    ASSERT_TRUE(bus.isListening());
    const QString tcp = QStringLiteral("tcp:host=127.0.0.1,port=%1").arg(bus.port());
    {
        const auto server = bus.answerOnce("OK 0123456789abcdef\r\n");
        EXPECT_TRUE(
            dbusBusAnswers(QStringLiteral("unix:path=%1;%2").arg(directory.filePath("none"), tcp), 5s));
    }

    const struct {
        QString address;
        bool probeable;
    } cases[] = {
        {QStringLiteral("unix:path=/run/user/1000/bus"), true},
        {QStringLiteral("unix:abstract=/tmp/dbus-0123,guid=4567"), true},
        {tcp, true},
        {QStringLiteral("nonce-tcp:host=localhost,port=1,noncefile=/tmp/nonce"), true},
        {QStringLiteral("unix:path=/run/user/1000/bus;") + tcp, true},
        {QStringLiteral("autolaunch:"), false},
        {QStringLiteral("unixexec:path=/usr/bin/dbus-daemon"), false},
        {QStringLiteral("unix:path=/run/user/1000/bus;autolaunch:"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isProbeableDBusAddress(c.address), c.probeable) << c.address.toStdString();
}
