#include "FillerWindows.h"

#include "DefaultScreen.h"
#include "Platform/X11/X11Atoms.h"
#include "Platform/X11/XcbReply.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace lumaro {

namespace {

// Small, so that many fit in the band; each in a cell of its own that leaves room for openbox's frame.
constexpr std::uint16_t side = 40;
constexpr int cellWidth = 60;
constexpr int cellHeight = 70;
// WM_NORMAL_HINTS (WM_SIZE_HINTS, 18 cards): flags first, then x, y, width and height. A position the user
// chose is one the window manager keeps instead of placing the window itself.
constexpr std::uint32_t userPosition = 1;
constexpr std::uint32_t userSize = 2;
constexpr std::size_t sizeHintsLength = 18;
// Longer than any list the window manager keeps here.
constexpr std::uint32_t listLength = 65536;
const std::string windowClass {"filler\0Filler\0", 14};

bool holds(const std::vector<xcb_window_t>& list, xcb_window_t window)
{
    return std::ranges::find(list, window) != list.end();
}

}  // namespace

std::unique_ptr<FillerWindows> FillerWindows::open(RootRect band)
{
    const auto display = connectToDefaultScreen();
    if (!display)
        return nullptr;
    const auto [connection, screen] = *display;
    return std::unique_ptr<FillerWindows>(new FillerWindows(connection, *screen, band));
}

FillerWindows::FillerWindows(xcb_connection_t* connection, const xcb_screen_t& screen, RootRect band)
    : m_connection(connection)
    , m_root(screen.root)
    , m_background(screen.white_pixel)
    , m_band(band)
{
    char host[HOST_NAME_MAX + 1] {};
    gethostname(host, sizeof host - 1);
    m_host = host;
    X11Atoms atoms(connection);
    atoms.prefetch(
        {"_NET_CLIENT_LIST_STACKING", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_PID", "_NET_WM_USER_TIME"});
    m_clientListStacking = atoms.atom("_NET_CLIENT_LIST_STACKING");
    m_netWmName = atoms.atom("_NET_WM_NAME");
    m_utf8String = atoms.atom("UTF8_STRING");
    m_netWmPid = atoms.atom("_NET_WM_PID");
    m_netWmUserTime = atoms.atom("_NET_WM_USER_TIME");
    // The window manager's list is a property of the root: its changes wake the waits.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &events);
    awaitServer(connection);
}

FillerWindows::~FillerWindows()
{
    // The server destroys a connection's windows with it.
    xcb_disconnect(m_connection);
}

int FillerWindows::listedClients()
{
    return static_cast<int>(clients().size());
}

bool FillerWindows::waitUntilListed(const std::vector<xcb_window_t>& windows, Clock::time_point deadline)
{
    return waitForList(windows, {}, deadline);
}

bool FillerWindows::resize(int count, Clock::time_point deadline)
{
    std::vector<xcb_window_t> destroyed;
    while (this->count() > count) {
        xcb_destroy_window(m_connection, m_windows.back());
        destroyed.push_back(m_windows.back());
        m_windows.pop_back();
    }
    while (this->count() < count)
        m_windows.push_back(makeWindow(this->count()));
    xcb_flush(m_connection);
    return waitForList(m_windows, destroyed, deadline);
}

xcb_window_t FillerWindows::makeWindow(int index)
{
    // Row by row through the band's cells; past the last cell they stack on the first ones again.
    const int columns = std::max(1, m_band.width / cellWidth);
    const int rows = std::max(1, m_band.height / cellHeight);
    const int cell = index % (columns * rows);
    const auto x = static_cast<std::int16_t>(m_band.x + cell % columns * cellWidth);
    const auto y = static_cast<std::int16_t>(m_band.y + cell / columns * cellHeight);
    const xcb_window_t window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, x, y, side, side, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &m_background);
    // The class's words begin with no letter that the App Finder's chords ask for.
    setText(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, windowClass);
    const std::string title = "Filler " + std::to_string(index + 1);
    setText(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
    setText(window, m_netWmName, m_utf8String, title);
    // _NET_WM_PID counts only with the machine it was read on.
    setText(window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, m_host);
    const auto pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(
        m_connection, XCB_PROP_MODE_REPLACE, window, m_netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    // Mapped without a user's action: the window manager leaves the focus where it is.
    const std::uint32_t noUserTime = 0;
    xcb_change_property(
        m_connection, XCB_PROP_MODE_REPLACE, window, m_netWmUserTime, XCB_ATOM_CARDINAL, 32, 1, &noUserTime);
    std::array<std::uint32_t, sizeHintsLength> hints {};
    hints[0] = userPosition | userSize;
    hints[1] = static_cast<std::uint32_t>(x);
    hints[2] = static_cast<std::uint32_t>(y);
    hints[3] = side;
    hints[4] = side;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
        XCB_ATOM_WM_SIZE_HINTS, 32, sizeHintsLength, hints.data());
    xcb_map_window(m_connection, window);
    return window;
}

void FillerWindows::setText(
    xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& text)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
        static_cast<std::uint32_t>(text.size()), text.data());
}

std::vector<xcb_window_t> FillerWindows::clients()
{
    const auto reply = xcbReply(xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, m_root, m_clientListStacking, XCB_ATOM_WINDOW, 0, listLength),
        nullptr));
    if (!reply)
        return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {windows, windows + xcb_get_property_value_length(reply.get()) / sizeof(xcb_window_t)};
}

bool FillerWindows::waitForList(const std::vector<xcb_window_t>& listed,
    const std::vector<xcb_window_t>& unlisted, Clock::time_point deadline)
{
    while (true) {
        // Changes are selected since the start, so none falls between this read and the wait.
        const std::vector<xcb_window_t> list = clients();
        if (std::ranges::all_of(listed, [&](xcb_window_t window) { return holds(list, window); })
            && std::ranges::none_of(unlisted, [&](xcb_window_t window) { return holds(list, window); }))
            return true;
        if (!waitForListChange(deadline))
            return false;
    }
}

bool FillerWindows::waitForListChange(Clock::time_point deadline)
{
    while (true) {
        bool changed = false;
        while (const auto event = xcbReply(xcb_poll_for_event(m_connection))) {
            changed = changed
                || ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
                    && reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->atom
                        == m_clientListStacking);
        }
        if (changed)
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0 || xcb_connection_has_error(m_connection))
            return false;
        pollfd socket {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(left.count()) + 1);
    }
}

}  // namespace lumaro
