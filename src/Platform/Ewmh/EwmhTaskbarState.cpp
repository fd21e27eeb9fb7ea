/*
 * Adds or removes the skip-taskbar and skip-pager states of a window by one of two routes, chosen
 * by what WM_STATE says of it. A managed window gets a client message to the window manager; for
 * another the state property is read, edited and written back. The variant for a window about to
 * be mapped first polls until the window is let go or the time is up, then makes the same choice.
 */
#include "Platform/Ewmh/EwmhTaskbarState.h"

#include "Platform/X11/XcbReply.h"

#include "Platform/X11/XcbReply.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace lumaro {

namespace {

// A WM_STATE that is present but holds this value counts as not managed, the same as a missing
// one.
constexpr std::uint32_t withdrawnState = 0;

std::vector<xcb_atom_t> stateAtoms(const X11Connection& x11, xcb_window_t window)
{
    xcb_ewmh_get_atoms_reply_t reply;
    std::vector<xcb_atom_t> atoms;
    // The atoms belong to the reply, so they are copied before the wipe frees it. A failed read
    // gives an empty list.
    if (xcb_ewmh_get_wm_state_reply(x11.ewmh(), xcb_ewmh_get_wm_state(x11.ewmh(), window), &reply, nullptr)) {
        atoms.assign(reply.atoms, reply.atoms + reply.atoms_len);
        xcb_ewmh_get_atoms_reply_wipe(&reply);
    }
    return atoms;
}

}  // namespace

bool EwmhTaskbarState::isManaged(xcb_window_t window) const
{
    const xcb_atom_t wmState = m_x11.atom("WM_STATE");
    if (wmState == XCB_ATOM_NONE)
        return false;
    xcb_connection_t* connection = m_x11.connection();
    // One 32-bit unit is enough: the state comes first, the icon window after it.
    const auto reply = xcbReply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return false;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) != withdrawnState;
}

bool EwmhTaskbarState::setSkipsTaskbarAndPager(xcb_window_t window, bool skip) const
{
    xcb_ewmh_connection_t* ewmh = m_x11.ewmh();
    xcb_connection_t* connection = m_x11.connection();
    if (isManaged(window)) {
        xcb_ewmh_request_change_wm_state(ewmh, m_x11.screenNumber(), window,
            skip ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE, ewmh->_NET_WM_STATE_SKIP_TASKBAR,
            ewmh->_NET_WM_STATE_SKIP_PAGER, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
        return xcb_flush(connection) > 0 && !m_x11.hasError();
    }
    return writeState(window, skip);
}

bool EwmhTaskbarState::setSkipsTaskbarAndPagerBeforeMapping(
    xcb_window_t window, bool skip, std::chrono::milliseconds bound) const
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // A bound of zero means no sleep at all. A window still managed at the deadline gets the
    // message route.
    while (isManaged(window) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return setSkipsTaskbarAndPager(window, skip);
}

bool EwmhTaskbarState::writeState(xcb_window_t window, bool skip) const
{
    xcb_ewmh_connection_t* ewmh = m_x11.ewmh();
    xcb_connection_t* connection = m_x11.connection();
    std::vector<xcb_atom_t> atoms = stateAtoms(m_x11, window);
    // The property is replaced as a whole, so the window's other states must stay in the list; an
    // atom already there is not added twice.
    for (const xcb_atom_t atom : {ewmh->_NET_WM_STATE_SKIP_TASKBAR, ewmh->_NET_WM_STATE_SKIP_PAGER}) {
        const auto found = std::find(atoms.begin(), atoms.end(), atom);
        if (skip && found == atoms.end())
            atoms.push_back(atom);
        if (!skip && found != atoms.end())
            atoms.erase(found);
    }
    // Checked, so the property is in place before the toolkit maps the window on its own connection.
    const auto error = xcbReply(xcb_request_check(connection,
        xcb_ewmh_set_wm_state_checked(ewmh, window, static_cast<std::uint32_t>(atoms.size()), atoms.data())));
    return !error && !m_x11.hasError();
}

}  // namespace lumaro
