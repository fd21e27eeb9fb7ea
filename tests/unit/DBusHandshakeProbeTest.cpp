/*
 * Runs dbusBusAnswers against listening sockets that play a scripted bus, and checks that only an
 * answer to the client's Hello counts as one. A script is a list of exchanges, each pairing the
 * bytes to wait for with the bytes to send back, and an ending that holds or closes the
 * connection. converse() must be called before the probe, and its result kept while the probe
 * runs. The last test also checks which address strings isProbeableDBusAddress accepts.
 */
#include "Platform/DBus/DBusHandshakeProbe.h"
#include "fakes/ListeningSocket.h"
#include "fakes/TestFiles.h"
#include "support/BusMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumaro {
namespace dbus_handshake_probe_test {

using namespace std::chrono_literals;
using testing::authenticationAccepted;
using testing::busMessage;
using testing::BusMessageType;
using testing::externalAuthentication;
using testing::ListeningSocket;
using Ending = ListeningSocket::Ending;

// The serial of the client's Hello, the first call of its connection.
constexpr quint32 hello = 1;

// The exchanges of a bus that takes EXTERNAL, then answers the Hello with `answer`.
std::vector<ListeningSocket::Exchange> acceptingBus(const QByteArray& answer)
{
    // The second exchange waits just for the method's name, which stands as plain text inside the
    // binary message, so the script need not know the message's other bytes.
    return {{externalAuthentication, authenticationAccepted}, {"Hello", answer}};
}

// Over either socket kind, the authentication alone says nothing: a bus whose process hangs may have it
// done for it. Only an answer to the first call counts.
TEST(DBusHandshakeProbeTest, OnlyABusThatAnswersTheFirstCallAnswers)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("bus"));
    const ListeningSocket unixBus(path);
    const ListeningSocket tcpBus {ListeningSocket::Loopback {}};
    ASSERT_TRUE(unixBus.isListening());
    ASSERT_TRUE(tcpBus.isListening());

    const QByteArray reply = busMessage(BusMessageType::methodReturn, hello, ":1.7");
    // An error counts as an answer because it, too, names the Hello's serial, 1. The method return
    // for serial 7 is well formed but belongs to another call, so the probe has to keep waiting
    // until its bound.
    const struct {
        const char* name;
        QByteArray afterTheAuthentication;
        Ending ending;
        bool answers;
    } cases[] = {
        {"nothing", {}, Ending::hold, false},
        {"the end of the connection", {}, Ending::close, false},
        {"the reply", reply, Ending::hold, true},
        {"an error", busMessage(BusMessageType::error, hello, "not now"), Ending::hold, true},
        {"a signal, then the reply", busMessage(BusMessageType::signal, std::nullopt, "name") + reply,
            Ending::hold, true},
        {"the reply to another call", busMessage(BusMessageType::methodReturn, 7, ":1.7"), Ending::hold,
            false},
        {"what is no message", QByteArray(32, 'x'), Ending::hold, false},
    };
    for (const auto& c : cases) {
        for (const auto& [bus, address] :
            {std::pair {&unixBus, QStringLiteral("unix:path=%1,guid=0123").arg(path)},
                std::pair {&tcpBus, QStringLiteral("tcp:host=127.0.0.1,port=%1").arg(tcpBus.port())}}) {
            // The inner parentheses make a std::string first; without them two character pointers
            // would be added, which does not compile.
            SCOPED_TRACE(c.name + (" at " + address.toStdString()));
            auto exchanges = acceptingBus(c.afterTheAuthentication);
            // With nothing to say to the Hello, only the authentication exchange stays, so the
            // script reaches its ending right after it: the connection is then held in silence or
            // closed.
            if (c.afterTheAuthentication.isEmpty())
                exchanges.pop_back();
            // Named so that it lives until the probe has returned; an unnamed result would be
            // destroyed before the probe began.
            const auto server = bus->converse(exchanges, c.ending);
            // A bus that stays silent is given up on at the bound, which need not be long.
            EXPECT_EQ(dbusBusAnswers(address, c.answers ? 5s : 100ms), c.answers);
        }
    }
}

TEST(DBusHandshakeProbeTest, NeitherARefusalNorAStoppedOrMissingBusAnswers)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("bus"));
    const ListeningSocket bus(path);
    ASSERT_TRUE(bus.isListening());
    {
        // The block ends this conversation before the next probe, which is to meet a bus that
        // still listens but answers nothing.
        const auto server = bus.converse({{externalAuthentication, "REJECTED EXTERNAL\r\n"}});
        EXPECT_FALSE(dbusBusAnswers(QStringLiteral("unix:path=") + path, 5s));
    }
    // Last: the connection a bus that never answers took stays in its backlog.
    EXPECT_FALSE(dbusBusAnswers(QStringLiteral("unix:path=") + path, 50ms));
    // Nothing listens at this path, nor, it is assumed, at port 1 below. Connecting itself fails,
    // so there is no silence to wait out and the wide bound costs no time.
    EXPECT_FALSE(dbusBusAnswers(QStringLiteral("unix:path=%1").arg(directory.filePath("none")), 5s));
    EXPECT_FALSE(dbusBusAnswers(QStringLiteral("tcp:host=localhost,port=1"), 5s));
}

// Over TCP a bus sees no credentials: it refuses EXTERNAL and offers its other ways in, which the probe
// takes in a client's order. The cookie's part is DBusAuthenticationTest's.
TEST(DBusHandshakeProbeTest, ABusOverTcpIsAskedTheWaysInItOffers)
{
    const ListeningSocket bus {ListeningSocket::Loopback {}};
    ASSERT_TRUE(bus.isListening());
    const QString address = QStringLiteral("tcp:host=127.0.0.1,port=%1,family=ipv4").arg(bus.port());
    const QByteArray reply = busMessage(BusMessageType::methodReturn, hello, ":1.7");
    {
        // The refusal does not offer the cookie, so ANONYMOUS comes next, on the same connection.
        // The awaited text stops before the hex that follows it, which DBusAuthenticationTest
        // checks.
        const auto server = bus.converse({{externalAuthentication, "REJECTED EXTERNAL ANONYMOUS\r\n"},
                                             {"AUTH ANONYMOUS ", authenticationAccepted}, {"Hello", reply}},
            Ending::hold);
        EXPECT_TRUE(dbusBusAnswers(address, 5s));
    }
    // The first answer offers nothing but the way just refused, the second offers nothing at all.
    // Neither script has an exchange left that would let the client in.
    for (const char* answer : {"REJECTED EXTERNAL\r\n", "ERROR\r\n"}) {
        SCOPED_TRACE(answer);
        const auto server = bus.converse({{externalAuthentication, answer}});
        EXPECT_FALSE(dbusBusAnswers(address, 5s));
    }
}

TEST(DBusHandshakeProbeTest, ANonceTcpClientSendsTheNonceFirst)
{
    QTemporaryDir directory;
    const QByteArray nonce = "0123456789abcdef";
    const QString nonceFile = directory.filePath(QStringLiteral("nonce"));
    // The probe gets the nonce only through this file, named in the address, so it has to be
    // written first. It is sixteen bytes long, the length D-Bus prescribes.
    ASSERT_TRUE(testing::putFile(nonceFile, nonce));
    const ListeningSocket bus {ListeningSocket::Loopback {}};
    ASSERT_TRUE(bus.isListening());

    auto exchanges = acceptingBus(busMessage(BusMessageType::methodReturn, hello, ":1.7"));
    // Puts the nonce directly before the bytes that open the other conversations. A client that
    // left it out or sent it later would not send what the bus awaits.
    exchanges.front().awaited.prepend(nonce);
    const auto server = bus.converse(exchanges, Ending::hold);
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
        // Only the TCP bus has a script. The address names a missing unix socket first, so the
        // probe succeeds only if it goes on to the entry after the semicolon.
        const auto server = bus.converse(
            acceptingBus(busMessage(BusMessageType::methodReturn, hello, ":1.7")), Ending::hold);
        EXPECT_TRUE(
            dbusBusAnswers(QStringLiteral("unix:path=%1;%2").arg(directory.filePath("none"), tcp), 5s));
    }

    // One entry of another kind spoils the whole address: the unix path passes alone and with a
    // TCP entry, but not with autolaunch: behind it. Following a unixexec: entry would mean
    // starting a program. The paths and ports here need not exist, as only the text is judged.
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

}  // namespace dbus_handshake_probe_test
}  // namespace lumaro
