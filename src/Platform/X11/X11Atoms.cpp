/*
 * Answers from a map and asks the server only for missing names, sending every request before it
 * reads the first reply.
 */
#include "Platform/X11/X11Atoms.h"

#include "Platform/X11/XcbReply.h"

#include <vector>

namespace lumaro {

xcb_atom_t X11Atoms::atom(std::string_view name)
{
    prefetch({name});
    const auto known = m_atoms.find(std::string(name));
    return known == m_atoms.end() ? xcb_atom_t(XCB_ATOM_NONE) : known->second;
}

void X11Atoms::prefetch(std::initializer_list<std::string_view> names)
{
    std::vector<std::pair<std::string, xcb_intern_atom_cookie_t>> requests;
    for (const std::string_view name : names) {
        if (!m_atoms.contains(std::string(name)))
            requests.emplace_back(
                name, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.data()));
    }
    for (const auto& [name, cookie] : requests) {
        const auto reply = xcbReply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
        // A refused name is not stored, so it stays unknown and the next use asks again. For a
        // name listed twice, emplace keeps the first answer.
        if (reply && reply->atom != XCB_ATOM_NONE)
            m_atoms.emplace(name, reply->atom);
    }
}

}  // namespace lumaro
