#include "Platform/DBus/DBusHandshakeProbe.h"

#include "Platform/DBus/DBusAuthentication.h"
#include "Platform/DBus/DBusHelloCall.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lumaro {

namespace {

using Clock = std::chrono::steady_clock;

// The length of the secret a nonce-tcp client sends before anything else.
constexpr qint64 nonceLength = 16;

enum class Transport { unixSocket, tcp, nonceTcp };

struct AddressEntry {
    Transport transport = Transport::unixSocket;
    QMap<QString, QByteArray> values;
};

struct SocketAddress {
    sockaddr_storage address {};
    socklen_t length = 0;
};

// The entries of a D-Bus address; none when one of them is of a kind the probe cannot follow.
std::optional<std::vector<AddressEntry>> addressEntries(const QString& address)
{
    static const QMap<QString, Transport> transports {{QStringLiteral("unix"), Transport::unixSocket},
        {QStringLiteral("tcp"), Transport::tcp}, {QStringLiteral("nonce-tcp"), Transport::nonceTcp}};
    std::vector<AddressEntry> entries;
    for (const QString& text : address.split(u';', Qt::SkipEmptyParts)) {
        const auto colon = text.indexOf(u':');
        const auto transport = transports.constFind(text.left(colon));
        if (colon < 0 || transport == transports.constEnd())
            return std::nullopt;
        AddressEntry entry {*transport, {}};
        for (const QString& pair : text.mid(colon + 1).split(u',', Qt::SkipEmptyParts)) {
            const auto equals = pair.indexOf(u'=');
            if (equals <= 0)
                return std::nullopt;
            entry.values.insert(
                pair.left(equals), QByteArray::fromPercentEncoding(pair.mid(equals + 1).toUtf8()));
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
        return std::nullopt;
    return entries;
}

// The unix socket of an entry that names one.
std::optional<SocketAddress> unixSocketOf(const AddressEntry& entry)
{
    const bool abstract = !entry.values.contains(QStringLiteral("path"));
    const QByteArray name
        = entry.values.value(abstract ? QStringLiteral("abstract") : QStringLiteral("path"));
    SocketAddress socket;
    auto& address = reinterpret_cast<sockaddr_un&>(socket.address);
    address.sun_family = AF_UNIX;
    const auto offset = abstract ? 1 : 0;
    if (name.isEmpty() || name.size() + offset >= static_cast<qsizetype>(sizeof address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path + offset, name.constData(), static_cast<std::size_t>(name.size()));
    socket.length
        = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
    return socket;
}

// The sockets an entry leads to, in the order a client tries them. A host name is looked up as the client
// looks it up, within the resolver's own bounds.
std::vector<SocketAddress> socketsOf(const AddressEntry& entry)
{
    if (entry.transport == Transport::unixSocket) {
        const auto socket = unixSocketOf(entry);
        return socket ? std::vector {*socket} : std::vector<SocketAddress> {};
    }
    const QByteArray host = entry.values.value(QStringLiteral("host"), QByteArrayLiteral("localhost"));
    const QByteArray port = entry.values.value(QStringLiteral("port"));
    const QByteArray family = entry.values.value(QStringLiteral("family"));
    addrinfo hints {};
    hints.ai_family = family == "ipv4" ? AF_INET : family == "ipv6" ? AF_INET6 : AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    if (port.isEmpty() || ::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0)
        return {};
    std::vector<SocketAddress> sockets;
    for (const addrinfo* item = found; item; item = item->ai_next) {
        SocketAddress socket;
        std::memcpy(&socket.address, item->ai_addr, item->ai_addrlen);
        socket.length = item->ai_addrlen;
        sockets.push_back(socket);
    }
    ::freeaddrinfo(found);
    return sockets;
}

// What a nonce-tcp client sends first: the secret in the entry's nonce file.
std::optional<QByteArray> nonceOf(const AddressEntry& entry)
{
    QFile file(QFile::decodeName(entry.values.value(QStringLiteral("noncefile"))));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray nonce = file.read(nonceLength);
    if (nonce.size() != nonceLength)
        return std::nullopt;
    return nonce;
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
    explicit Socket(int family)
        : m_descriptor(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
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

    // Whether the connection is made by the deadline.
    bool connect(const SocketAddress& socket, Clock::time_point deadline) const
    {
        if (m_descriptor < 0)
            return false;
        if (::connect(m_descriptor, reinterpret_cast<const sockaddr*>(&socket.address), socket.length) == 0)
            return true;
        if (errno != EINPROGRESS && errno != EAGAIN)
            return false;
        int error = 0;
        socklen_t size = sizeof error;
        return waitFor(m_descriptor, POLLOUT, deadline)
            && ::getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }

private:
    int m_descriptor;
};

// A connection's bytes as they come, each read within the deadline.
class Incoming {
public:
    Incoming(const Socket& socket, Clock::time_point deadline)
        : m_socket(socket)
        , m_deadline(deadline)
    {
    }

    // The next line, without its line break; none when it does not come whole in time.
    std::optional<QByteArray> line()
    {
        for (;;) {
            const auto end = m_buffer.indexOf("\r\n");
            if (end >= 0) {
                const QByteArray line = m_buffer.left(end);
                m_buffer.remove(0, end + 2);
                return line;
            }
            if (m_buffer.size() > lineLimit || !receive())
                return std::nullopt;
        }
    }
    // What came and was not read yet, else the next bytes; none when nothing comes in time.
    std::optional<QByteArray> bytes()
    {
        if (m_buffer.isEmpty() && !receive())
            return std::nullopt;
        return std::exchange(m_buffer, {});
    }

private:
    // The bus's lines during the authentication are short; a longer one is not a bus's.
    static constexpr qsizetype lineLimit = 16384;

    bool receive()
    {
        for (;;) {
            if (!waitFor(m_socket.descriptor(), POLLIN, m_deadline))
                return false;
            char buffer[4096];
            const auto received = ::recv(m_socket.descriptor(), buffer, sizeof buffer, 0);
            if (received > 0) {
                m_buffer.append(buffer, received);
                return true;
            }
            if (received == 0 || (errno != EINTR && errno != EAGAIN))
                return false;
        }
    }

    const Socket& m_socket;
    Clock::time_point m_deadline;
    QByteArray m_buffer;
};

bool sendAll(const Socket& socket, const QByteArray& bytes, Clock::time_point deadline)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const auto written = ::send(socket.descriptor(), bytes.constData() + sent,
            static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (written > 0)
            sent += written;
        else if (written == 0 || (errno != EINTR && errno != EAGAIN)
            || !waitFor(socket.descriptor(), POLLOUT, deadline))
            return false;
    }
    return true;
}

// Where the user's D-Bus cookies are kept, in the home the D-Bus library takes: HOME, else the user's entry.
QString userKeyringDirectory()
{
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) {
        std::vector<char> buffer(16384);
        passwd entry {};
        passwd* found = nullptr;
        if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
            home = found->pw_dir;
    }
    return QFile::decodeName(home) + QStringLiteral("/.dbus-keyrings");
}

// Starts a connection as a client does, the nonce, the authentication, then the first call: whether the bus
// answers the call by the deadline.
bool answersHello(const Socket& socket, const QByteArray& nonce, Clock::time_point deadline)
{
    DBusAuthentication authentication(
        QByteArray::number(static_cast<qulonglong>(::geteuid())), userKeyringDirectory());
    Incoming incoming(socket, deadline);
    if (!sendAll(socket, nonce + authentication.start(), deadline))
        return false;
    for (;;) {
        const auto line = incoming.line();
        if (!line)
            return false;
        const auto step = authentication.take(*line);
        if (step.kind == DBusAuthentication::Step::Kind::authenticated)
            break;
        if (step.kind == DBusAuthentication::Step::Kind::failed || !sendAll(socket, step.line, deadline))
            return false;
    }
    if (!sendAll(socket, QByteArrayLiteral("BEGIN\r\n") + DBusHelloCall::message(), deadline))
        return false;
    DBusHelloCall hello;
    for (;;) {
        const auto received = incoming.bytes();
        if (!received)
            return false;
        switch (hello.take(*received)) {
        case DBusHelloCall::Answer::answered: return true;
        case DBusHelloCall::Answer::broken: return false;
        case DBusHelloCall::Answer::pending: break;
        }
    }
}

}  // namespace

bool dbusBusAnswers(const QString& address, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    const auto entries = addressEntries(address);
    if (!entries)
        return false;
    for (const AddressEntry& entry : *entries) {
        const auto nonce = entry.transport == Transport::nonceTcp ? nonceOf(entry) : QByteArray();
        if (!nonce)
            continue;
        for (const SocketAddress& socketAddress : socketsOf(entry)) {
            const Socket socket(socketAddress.address.ss_family);
            if (socket.connect(socketAddress, deadline))
                return answersHello(socket, *nonce, deadline);
        }
    }
    return false;
}

bool isProbeableDBusAddress(const QString& address)
{
    return addressEntries(address).has_value();
}

}  // namespace lumaro
