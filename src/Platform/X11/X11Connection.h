#pragma once

#include "Platform/X11/X11Atoms.h"

#include <QString>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <chrono>
#include <memory>

namespace lumaro {

// One connection to the X server with its EWMH atoms and the default screen's root window.
class X11Connection {
private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };

public:
    // A connection made but not yet set up.
    class Made {
    public:
        Made() = default;

    private:
        friend class X11Connection;
        std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
        int m_screenNumber = 0;
        QString m_displayName;
    };

    // None when no X server answers, at the latest after a few seconds; the reason goes to the log and, when
    // asked for, to `error`.
    static std::unique_ptr<X11Connection> open(const char* display = nullptr, QString* error = nullptr);
    // open() in two steps. Making the connection reads the environment (DISPLAY, XAUTHORITY, HOME), so it is
    // made where nothing changes the environment meanwhile; setting it up only talks to the server, on any
    // thread.
    static Made connect(const char* display = nullptr);
    static std::unique_ptr<X11Connection> setUp(Made made, QString* error = nullptr);

    X11Connection(X11Connection&&) = default;
    X11Connection& operator=(X11Connection&&) = default;

    xcb_connection_t* connection() const { return m_connection.get(); }
    xcb_ewmh_connection_t* ewmh() const { return m_ewmh.get(); }
    int screenNumber() const { return m_screenNumber; }
    xcb_window_t root() const { return m_root; }
    // Bits of a resource id that stay equal for all resources of one client.
    uint32_t clientBaseMask() const { return ~xcb_get_setup(connection())->resource_id_mask; }

    // The connection's atom of that name, interned on first use; XCB_ATOM_NONE when the server refuses.
    xcb_atom_t atom(std::string_view name) const { return m_atoms.atom(name); }
    bool hasError() const { return xcb_connection_has_error(connection()) != 0; }
    // Sleeps until the server has sent something not yet read off the connection, or until the time; false
    // once the time has come or the connection is broken, without waiting.
    bool waitForInput(std::chrono::steady_clock::time_point until) const;

private:
    struct WipeEwmh {
        void operator()(xcb_ewmh_connection_t* ewmh) const;
    };

    X11Connection(std::unique_ptr<xcb_connection_t, Disconnect> connection,
        std::unique_ptr<xcb_ewmh_connection_t, WipeEwmh> ewmh, int screenNumber, xcb_window_t root);

    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    std::unique_ptr<xcb_ewmh_connection_t, WipeEwmh> m_ewmh;
    int m_screenNumber = 0;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    // A cache: reading an atom leaves the connection as it was.
    mutable X11Atoms m_atoms;
};

}  // namespace lumaro
