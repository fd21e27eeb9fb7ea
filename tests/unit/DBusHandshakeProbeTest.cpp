#include "Platform/DBus/DBusHandshakeProbe.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// A listening unix socket; a bus whose process is stopped still takes connections into its backlog but
// never answers them.
class ListeningSocket {
public:
    explicit ListeningSocket(const QString& path)
        : m_descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toUtf8();
        std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        m_listening = ::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && ::listen(m_descriptor, 4) == 0;
    }
    ~ListeningSocket() { ::close(m_descriptor); }

    bool isListening() const { return m_listening; }

    // Takes one connection, reads its first line and answers with `reply`.
    std::jthread answerOnce(QByteArray reply) const
    {
        return std::jthread([descriptor = m_descriptor, reply = std::move(reply)] {
            const int client = ::accept(descriptor, nullptr, nullptr);
            QByteArray request;
            char buffer[128];
            while (!request.contains("\r\n")) {
                const auto received = ::recv(client, buffer, sizeof buffer, 0);
                if (received <= 0)
                    break;
                request.append(buffer, received);
            }
            if (request.startsWith(QByteArray(1, '\0') + "AUTH EXTERNAL "))
                (void)!::send(
                    client, reply.constData(), static_cast<std::size_t>(reply.size()), MSG_NOSIGNAL);
            ::close(client);
        });
    }

private:
    int m_descriptor;
    bool m_listening = false;
};

}  // namespace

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
