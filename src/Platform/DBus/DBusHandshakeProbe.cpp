#include "Platform/DBus/DBusHandshakeProbe.h"

#include <QByteArray>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumaro {

namespace {

using Clock = std::chrono::steady_clock;

// A unix socket address of the first entry of a D-Bus address that names one.
std::optional<sockaddr_un> unixSocketOf(const QString& address, socklen_t* length)
{
    for (const QString& entry : address.split(u';', Qt::SkipEmptyParts)) {
        if (!entry.startsWith(QLatin1String("unix:")))
            continue;
        for (const QString& pair : entry.mid(5).split(u',')) {
            const auto equals = pair.indexOf(u'=');
            const QString key = pair.left(equals);
            const QByteArray value = QByteArray::fromPercentEncoding(pair.mid(equals + 1).toUtf8());
            if (equals < 0 || (key != QLatin1String("path") && key != QLatin1String("abstract")))
                continue;
            sockaddr_un socketAddress {};
            socketAddress.sun_family = AF_UNIX;
            const bool abstract = key == QLatin1String("abstract");
            const auto offset = abstract ? 1 : 0;
            if (value.isEmpty()
                || value.size() + offset >= static_cast<qsizetype>(sizeof socketAddress.sun_path))
                return std::nullopt;
            std::memcpy(
                socketAddress.sun_path + offset, value.constData(), static_cast<std::size_t>(value.size()));
            *length = static_cast<socklen_t>(
                offsetof(sockaddr_un, sun_path) + offset + value.size() + (abstract ? 0 : 1));
            return socketAddress;
        }
    }
    return std::nullopt;
}

// Waits for the events until the deadline; false when it passed first.
bool waitFor(int descriptor, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched {descriptor, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready > 0)
            return (watched.revents & events) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

class Socket {
public:
    Socket()
        : m_descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
    }
    ~Socket()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

}  // namespace

bool dbusBusAnswers(const QString& address, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    socklen_t length = 0;
    const auto socketAddress = unixSocketOf(address, &length);
    const Socket socket;
    if (!socketAddress || socket.descriptor() < 0)
        return false;
    if (::connect(socket.descriptor(), reinterpret_cast<const sockaddr*>(&*socketAddress), length) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return false;
        int error = 0;
        socklen_t size = sizeof error;
        if (!waitFor(socket.descriptor(), POLLOUT, deadline)
            || ::getsockopt(socket.descriptor(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return false;
    }
    // The credentials byte, then the request to authenticate as this user.
    const QByteArray request = QByteArray(1, '\0') + "AUTH EXTERNAL "
        + QByteArray::number(static_cast<qulonglong>(::geteuid())).toHex() + "\r\n";
    if (::send(
            socket.descriptor(), request.constData(), static_cast<std::size_t>(request.size()), MSG_NOSIGNAL)
        != request.size())
        return false;
    QByteArray reply;
    while (!reply.contains("\r\n")) {
        if (!waitFor(socket.descriptor(), POLLIN, deadline))
            return false;
        char buffer[256];
        const auto received = ::recv(socket.descriptor(), buffer, sizeof buffer, 0);
        if (received <= 0 && !(received < 0 && (errno == EINTR || errno == EAGAIN)))
            return false;
        if (received > 0)
            reply.append(buffer, received);
    }
    return reply.startsWith("OK ");
}

bool isProbeableDBusAddress(const QString& address)
{
    socklen_t length = 0;
    return unixSocketOf(address, &length).has_value();
}

}  // namespace lumaro
