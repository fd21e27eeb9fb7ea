#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

namespace lumaro {

// A client's side of the D-Bus authentication, going through its ways in as the reference client library
// does: EXTERNAL as this user first, then, each only once the bus has offered it, DBUS_COOKIE_SHA1 with a
// cookie from the user's keyring (how a bus over TCP, which sees no credentials, knows its user) and
// ANONYMOUS. It only speaks the protocol: the caller carries the lines.
class DBusAuthentication {
public:
    struct Step {
        enum class Kind { send, authenticated, failed };
        Kind kind = Kind::failed;
        // The line to send, with its line break.
        QByteArray line;
    };

    // `user`: the user as the bus names it, the effective user id in decimal. `keyringDirectory`: the folder
    // of the user's cookies.
    DBusAuthentication(QByteArray user, QString keyringDirectory);

    // What a client sends first: the credentials byte and its first way in.
    QByteArray start() const;
    // What follows a line of the bus, given without its line break.
    Step take(const QByteArray& line);

private:
    QByteArray request() const;
    // The answer to the bus's challenge: the client's own challenge and the proof that it read the cookie.
    std::optional<QByteArray> cookieAnswer(const QByteArray& challenge) const;

    QByteArray m_user;
    QString m_keyringDirectory;
    std::size_t m_mechanism = 0;
};

}  // namespace lumaro
