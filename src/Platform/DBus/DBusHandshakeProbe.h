#pragma once

#include <QString>

#include <chrono>

namespace lumaro {

// Whether a D-Bus bus at `address` (a unix path or abstract socket) completes the first step of a
// connection, its authentication, within `timeout`. Never waits longer, so a bus whose process hangs is
// told apart before anything that waits without a bound (Qt's connection handshake) goes near it.
bool dbusBusAnswers(const QString& address, std::chrono::milliseconds timeout);
// Whether the address names a unix path or abstract socket, the buses dbusBusAnswers can tell about.
bool isProbeableDBusAddress(const QString& address);

}  // namespace lumaro
