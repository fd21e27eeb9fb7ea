/*
 * Acts as an ordinary X client through xcb, so the window manager treats the window like any other
 * program's. The constructor creates it unmapped with its type and size hints, reserve() and
 * limitSize() change properties before mapping, and show() maps it and polls until it is managed.
 * xcb buffers requests, so each step that sends some ends with a flush.
 */
#include "TestWindow.h"

#include "DesktopTest.h"

#include <chrono>
#include <thread>

namespace lumaro {

TestWindow::TestWindow(const char* type, int16_t x, int16_t y, uint16_t width, uint16_t height)
{
    m_connection.reset(xcb_connect(nullptr, &m_screenNumber));
    xcb_connection_t* connection = m_connection.get();
    // Fills in the atoms and the screen list that the root lookup and the later property calls
    // depend on.
    xcb_ewmh_init_atoms_replies(&m_ewmh, xcb_ewmh_init_atoms(connection, &m_ewmh), nullptr);
    const xcb_window_t root = m_ewmh.screens[m_screenNumber]->root;

    m_window = xcb_generate_id(connection);
    const uint32_t background = 0x336699;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, root, x, y, width, height, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background);
    xcb_atom_t typeAtom = X11Atoms(connection).atom(type);
    xcb_ewmh_set_wm_window_type(&m_ewmh, m_window, 1, &typeAtom);
    // WM_NORMAL_HINTS with USPosition and USSize, so the window manager keeps the place.
    m_sizeHints[0] = 1 | 2;
    // The array follows WM_SIZE_HINTS: flags, x, y, width, height, then minimum and maximum sizes.
    m_sizeHints[1] = uint32_t(x);
    m_sizeHints[2] = uint32_t(y);
    m_sizeHints[3] = width;
    m_sizeHints[4] = height;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NORMAL_HINTS,
        XCB_ATOM_WM_SIZE_HINTS, 32, m_sizeHints.size(), m_sizeHints.data());
    xcb_flush(connection);
}

TestWindow::~TestWindow()
{
    // The connection member closes after this body has run, so it is still open for these calls.
    xcb_destroy_window(m_connection.get(), m_window);
    xcb_flush(m_connection.get());
    xcb_ewmh_connection_wipe(&m_ewmh);
}

void TestWindow::reserve(const std::array<uint32_t, 12>& strutPartial)
{
    xcb_change_property(m_connection.get(), XCB_PROP_MODE_REPLACE, m_window, m_ewmh._NET_WM_STRUT_PARTIAL,
        XCB_ATOM_CARDINAL, 32, strutPartial.size(), strutPartial.data());
    xcb_flush(m_connection.get());
}

void TestWindow::limitSize(
    uint16_t minimumWidth, uint16_t minimumHeight, uint16_t maximumWidth, uint16_t maximumHeight)
{
    // PMinSize and PMaxSize.
    m_sizeHints[0] |= 16 | 32;
    // The flags go from 3 to 3 | 48 = 51, so the requested position stays in force. The property
    // is replaced as a whole, which is why all 18 values are sent again.
    m_sizeHints[5] = minimumWidth;
    m_sizeHints[6] = minimumHeight;
    m_sizeHints[7] = maximumWidth;
    m_sizeHints[8] = maximumHeight;
    xcb_change_property(m_connection.get(), XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NORMAL_HINTS,
        XCB_ATOM_WM_SIZE_HINTS, 32, m_sizeHints.size(), m_sizeHints.data());
    xcb_flush(m_connection.get());
}

bool TestWindow::show()
{
    xcb_map_window(m_connection.get(), m_window);
    xcb_flush(m_connection.get());
    // Mapping is only a request that the window manager handles in its own time, so the state is
    // polled every 20 ms until the deadline.
    const auto deadline = std::chrono::steady_clock::now() + stateTimeout;
    while (!isManaged()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

RootRect TestWindow::clientArea() const
{
    // Measured against the root, because a window put inside a frame has its own x and y relative
    // to that frame.
    const QRect area = rootGeometry(m_connection.get(), m_ewmh.screens[m_screenNumber]->root, m_window);
    return {area.x(), area.y(), area.width(), area.height()};
}

bool TestWindow::isManaged()
{
    // Being viewable and being listed by the window manager can come at different moments, so both
    // are required.
    return isViewable(m_connection.get(), m_window) && isManagedWindow(&m_ewmh, m_screenNumber, m_window);
}

}  // namespace lumaro
