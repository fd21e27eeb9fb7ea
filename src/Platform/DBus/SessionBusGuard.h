#pragma once

#include "Platform/DBus/DBusAddressOverride.h"

#include <chrono>

namespace lumaro {

// Keeps Lumaro away from a session bus that does not answer. Qt's handshake with a bus has no bound, and
// the start-up uses the session bus in many places (the instance's bus name, the desktop portal's
// settings, the accessibility bus's address, Qt's tray and accessibility bridge), so a hung bus would hold
// it up for good, shortcuts included. Make it first, before anything touches the session bus: when the bus
// does not answer a connection's first call within the timeout, the process's session bus is pointed at no
// bus, and Lumaro runs without one: one instance through the X server alone, the desktop's colour scheme
// and animation switch at their defaults, the accessibility permission not granted, the tray icon through
// the X11 tray. A bus at an address that cannot be probed is left alone.
class SessionBusGuard {
public:
    explicit SessionBusGuard(std::chrono::milliseconds timeout);

    SessionBusGuard(const SessionBusGuard&) = delete;
    SessionBusGuard& operator=(const SessionBusGuard&) = delete;

    bool keepsBusOff() const { return m_address.isOverridden(); }
    // Once the application object exists: Qt's shared session connection is made now, while it still finds
    // no bus, and stays without one for the rest of the run; the environment is put back as it was, for
    // the programs Lumaro starts.
    void restoreEnvironment();

private:
    DBusAddressOverride m_address {"DBUS_SESSION_BUS_ADDRESS"};
};

}  // namespace lumaro
