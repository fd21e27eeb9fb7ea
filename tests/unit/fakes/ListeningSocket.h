#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lumaro::testing {

// A listening socket at a unix path, or on a free TCP port of the loopback interface. A bus whose process
// is stopped still takes connections into its backlog but never answers them; converse plays one that
// answers, as far as it goes.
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

    // One turn of a conversation: once what came since the last answer holds `awaited`, `answer` is sent.
    struct Exchange {
        QByteArray awaited;
        QByteArray answer;
    };
    // What the listener does once its conversation is over: closes the connection, or holds it open until
    // the client closes it, as a bus whose process hangs after the authentication does.
    enum class Ending { close, hold };

    // Takes one connection and goes through the exchanges. A client that leaves before it is over ends it.
    std::jthread converse(std::vector<Exchange> exchanges, Ending ending = Ending::close) const
    {
        return std::jthread([descriptor = m_descriptor, exchanges = std::move(exchanges), ending] {
            const int client = ::accept(descriptor, nullptr, nullptr);
            QByteArray request;
            char buffer[4096];
            const auto receive = [&] {
                const auto received = ::recv(client, buffer, sizeof buffer, 0);
                if (received > 0)
                    request.append(buffer, received);
                return received > 0;
            };
            for (const Exchange& exchange : exchanges) {
                while (!request.contains(exchange.awaited)) {
                    if (!receive()) {
                        ::close(client);
                        return;
                    }
                }
                request.clear();
                (void)!::send(client, exchange.answer.constData(),
                    static_cast<std::size_t>(exchange.answer.size()), MSG_NOSIGNAL);
            }
            while (ending == Ending::hold && receive()) { }
            ::close(client);
        });
    }

private:
    int m_descriptor;
    bool m_listening = false;
    int m_port = 0;
};

}  // namespace lumaro::testing
