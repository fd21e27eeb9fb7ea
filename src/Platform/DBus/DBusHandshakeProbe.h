#pragma once

#include <QString>

#include <chrono>

namespace lumaro {

// Whether a D-Bus bus at `address` answers a call within `timeout`: it is connected to as a client does,
// authenticated with (as this user, with the user's cookie, or anonymously, whichever the bus takes) and
// asked Hello, the first call of every connection. The address's entries are tried in order, as a client
// does: the first whose socket (a unix path or abstract socket, or TCP, with or without a nonce) takes the
// connection is the one asked. Never waits longer, so a bus whose process hangs, even behind a listener
// that still gets through the authentication, is told apart before anything that waits without a bound
// (Qt's connection handshake) goes near it.
bool dbusBusAnswers(const QString& address, std::chrono::milliseconds timeout);
// Whether every entry of the address is of a kind dbusBusAnswers can follow: not one that starts a program
// or asks another service for the bus.
bool isProbeableDBusAddress(const QString& address);

}  // namespace lumaro
