#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lumaro {

// The atoms of one X connection, each interned once. Atoms are the server's, so the cache lives as long
// as the connection and is never shared with another.
class X11Atoms {
public:
    explicit X11Atoms(xcb_connection_t* connection)
        : m_connection(connection)
    {
    }

    // The atom named so; the first use costs a round trip. XCB_ATOM_NONE when the server refuses, in
    // which case the next use asks again.
    xcb_atom_t atom(std::string_view name);
    // Interns every name not yet known in a single round trip.
    void prefetch(std::initializer_list<std::string_view> names);

private:
    xcb_connection_t* m_connection;
    std::unordered_map<std::string, xcb_atom_t> m_atoms;
};

}  // namespace lumaro
