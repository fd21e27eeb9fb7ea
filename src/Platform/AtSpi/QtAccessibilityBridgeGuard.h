#pragma once

#include "Platform/DBus/DBusAddressOverride.h"

#include <chrono>

namespace lumaro {

// Keeps Qt's own accessibility bridge, which exposes Lumaro's windows to assistive technologies, away
// from an accessibility bus that does not answer: the bridge connects without a bound on the handshake,
// and the event loop would wait on it for good. Make it before the application object exists; when the
// bus does not answer within the timeout, the bridge is pointed at no bus, so Lumaro starts without it.
class QtAccessibilityBridgeGuard {
public:
    explicit QtAccessibilityBridgeGuard(std::chrono::milliseconds timeout);

    QtAccessibilityBridgeGuard(const QtAccessibilityBridgeGuard&) = delete;
    QtAccessibilityBridgeGuard& operator=(const QtAccessibilityBridgeGuard&) = delete;

    bool keepsBridgeOff() const { return m_address.isOverridden(); }
    // Once the event loop runs (Qt makes its bridge as it starts): the environment as it was, for the
    // programs Lumaro starts.
    void restoreEnvironment() { m_address.restore(); }

private:
    // The variable Qt's bridge takes the bus address from before it asks the session's launcher.
    DBusAddressOverride m_address {"AT_SPI_BUS_ADDRESS"};
};

}  // namespace lumaro
