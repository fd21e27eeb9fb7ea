#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace lumaro {

// Whether this process runs on the project's test desktop (tests/desktop/test-desktop.sh).
bool isOnTestDesktop();

// Takes ownership of an xcb reply, which xcb allocates with malloc.
template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> ownedReply(Reply* reply)
{
    return { reply, &std::free };
}

xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name);

// Base fixture of the desktop tests: skips the test off the test desktop, else connects to its X server.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;

    xcb_connection_t* connection() const { return m_connection.get(); }
    int screenNumber() const { return m_screenNumber; }
    xcb_window_t root() const;

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection { nullptr, &xcb_disconnect };
    int m_screenNumber = 0;
};

} // namespace lumaro
