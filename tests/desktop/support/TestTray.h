#pragma once

#include "TestDesktopProgram.h"

namespace lumaro {

// An XEmbed system tray on the test desktop, for the tests of the tray icon.
class TestTray final : public TestDesktopProgram {
public:
    TestTray(xcb_connection_t* connection, int screenNumber)
        : TestDesktopProgram(connection, screenNumber, QStringLiteral("tray"), "_NET_SYSTEM_TRAY_S")
    {
    }
};

}  // namespace lumaro
