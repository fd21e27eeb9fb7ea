/*
 * Decides whether desktop tests may run here and gives them their X connection; SetUp also stores
 * the screen number that root() depends on.
 */
#include "DesktopTest.h"

#include <QByteArray>

namespace lumaro {

bool isOnTestDesktop()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsEmpty("LUMARO_TEST_DESKTOP_DIR");
}

xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name)
{
    // The 0 tells the server to create the atom if it does not exist yet.
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str());
    const auto reply = ownedReply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

void DesktopTest::SetUp()
{
    // A developer's own session is never touched: these tests change the desktop they run on.
    if (!isOnTestDesktop())
        GTEST_SKIP() << "not on the test desktop; run tests/desktop/run.sh";
    m_connection.reset(xcb_connect(nullptr, &m_screenNumber));
    // xcb_connect returns an object even on failure, so the error state is checked, not the
    // pointer.
    ASSERT_EQ(xcb_connection_has_error(connection()), 0) << "cannot connect to " << qgetenv("DISPLAY").data();
}

xcb_window_t DesktopTest::root() const
{
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection()));
    // For DISPLAY ":0.1" the screen number is 1, so this steps once.
    for (int index = 0; index < m_screenNumber; ++index)
        xcb_screen_next(&screens);
    return screens.data->root;
}

} // namespace lumaro
