#pragma once

#include "TestDesktopProgram.h"

namespace lumaro {

// The test desktop's compositing manager, for the tests that need translucent panels.
class TestCompositor final : public TestDesktopProgram {
public:
    TestCompositor(xcb_connection_t* connection, int screenNumber)
        : TestDesktopProgram(connection, screenNumber, QStringLiteral("compositor"), "_NET_WM_CM_S")
    {
    }
};

}  // namespace lumaro
