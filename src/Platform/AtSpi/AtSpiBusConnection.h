#pragma once

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <mutex>
#include <optional>

namespace lumaro {

// The connection to the accessibility bus that accessible trees share. It is made when a tree first
// needs it and kept while the bus holds it, so a focus return neither looks up the bus's address nor
// shakes hands with the bus again; when the bus goes away, the next tree gets a new connection. A bus
// that hangs keeps the connection it has: each request on it waits out its own timeout, as on a new one,
// and no new connection is made to a bus that does not answer its handshake in time.
//
// Thread safety: every member may be called from any thread; the connection it hands out may be used
// from any thread.
class AtSpiBusConnection {
public:
    AtSpiBusConnection() = default;
    ~AtSpiBusConnection();

    AtSpiBusConnection(const AtSpiBusConnection&) = delete;
    AtSpiBusConnection& operator=(const AtSpiBusConnection&) = delete;

    // The shared connection, made now when there is none or the bus has dropped it; none when the bus
    // cannot be found or does not answer within `timeout`.
    std::optional<QDBusConnection> connection(std::chrono::milliseconds timeout);

private:
    void disconnect();

    std::mutex m_mutex;
    QString m_name;
    std::optional<QDBusConnection> m_bus;
};

}  // namespace lumaro
