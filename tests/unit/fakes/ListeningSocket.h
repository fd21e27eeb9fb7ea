#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace lumaro::testing {

// A listening socket at a unix path, or on a free TCP port of the loopback interface. A bus whose process
// is stopped still takes connections into its backlog but never answers them; answerOnce plays one that
// answers.
class ListeningSocket {
public:
    struct Loopback { };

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
    explicit ListeningSocket(Loopback)
        : m_descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        m_listening = ::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0
            && ::listen(m_descriptor, 4) == 0
            && ::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        m_port = ntohs(address.sin_port);
    }
    ~ListeningSocket() { ::close(m_descriptor); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    bool isListening() const { return m_listening; }
    // The TCP port on the loopback interface.
    int port() const { return m_port; }

    // Takes one connection, reads up to its first line break and, when what came starts with `start`,
    // answers with `reply`.
    std::jthread answerOnce(QByteArray reply, QByteArray start = QByteArray(1, '\0') + "AUTH EXTERNAL ") const
    {
        return std::jthread([descriptor = m_descriptor, reply = std::move(reply), start = std::move(start)] {
            const int client = ::accept(descriptor, nullptr, nullptr);
            QByteArray request;
            char buffer[128];
            while (!request.contains("\r\n")) {
                const auto received = ::recv(client, buffer, sizeof buffer, 0);
                if (received <= 0)
                    break;
                request.append(buffer, received);
            }
            if (request.startsWith(start))
                (void)!::send(
                    client, reply.constData(), static_cast<std::size_t>(reply.size()), MSG_NOSIGNAL);
            ::close(client);
        });
    }

private:
    int m_descriptor;
    bool m_listening = false;
    int m_port = 0;
};

}  // namespace lumaro::testing
