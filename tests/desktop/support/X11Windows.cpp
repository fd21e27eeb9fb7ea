/*
 * Turns X requests into plain Qt and standard values for the desktop tests. Each function sends
 * its requests, wraps the replies with xcbReply and converts them before the replies go away.
 * Errors are not asked for, so a failed request shows up only as a null reply, which becomes an
 * empty value or, in a list of windows, a left-out entry. No state is kept between calls.
 */
#include "X11Windows.h"

#include "Platform/X11/X11Atoms.h"
#include "Platform/X11/XcbReply.h"

#include <xcb/xcb_keysyms.h>

namespace lumaro {

namespace {

// Long enough for any title or class a test looks for: the length counts 32-bit units.
constexpr uint32_t propertyLength = 256;

// Copies the value, because it points into the reply and the result outlives that. The explicit
// length keeps null bytes inside the value, which WM_CLASS has.
QByteArray bytesOf(const xcb_get_property_reply_t* reply)
{
    if (!reply)
        return {};
    return QByteArray(
        static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
}

}  // namespace

QByteArray propertyBytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    // Any property type is accepted, so the caller need not know how a text is encoded. At 4 bytes
    // a unit, at most 1024 bytes are read and a longer value is cut.
    const auto reply = xcbReply(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, propertyLength), nullptr));
    return bytesOf(reply.get());
}

std::vector<uint32_t> propertyValues(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const auto reply = xcbReply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    // A missing property has format 0, and one of 8-bit or 16-bit items would be misread as 32-bit
    // values, so both give an empty list.
    if (!reply || reply->format != 32)
        return {};
    const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length counts bytes: 12 bytes / 4 = 3 values.
    return {items, items + xcb_get_property_value_length(reply.get()) / sizeof(uint32_t)};
}

bool isViewable(xcb_connection_t* connection, xcb_window_t window)
{
    const auto attributes = xcbReply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect rootGeometry(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window)
{
    const auto geometry
        = xcbReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    // The position in the geometry reply is relative to the parent, so the window's own corner (0,
    // 0) is translated to the root instead. A borderless client at (4, 20) in a frame at (100, 50)
    // reads as (104, 70).
    const auto origin = xcbReply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

xcb_window_t inputFocus(xcb_connection_t* connection)
{
    const auto reply
        = xcbReply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return reply ? reply->focus : xcb_window_t {XCB_WINDOW_NONE};
}

xcb_keycode_t keycodeOf(xcb_connection_t* connection, uint32_t keysym)
{
    auto* symbols = xcb_key_symbols_alloc(connection);
    // The returned array is an allocation of its own, so it can still be read after the symbol
    // table is freed. It is null when no key produces the symbol.
    const auto keycodes = xcbReply(xcb_key_symbols_get_keycode(symbols, keysym));
    xcb_key_symbols_free(symbols);
    return keycodes ? keycodes.get()[0] : xcb_keycode_t {0};
}

std::vector<TopLevelWindow> topLevelWindows(xcb_connection_t* connection, xcb_window_t root)
{
    const auto tree = xcbReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return {};
    const xcb_atom_t title = X11Atoms(connection).atom("_NET_WM_NAME");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Every question goes out before the first answer is read: one round trip for the whole tree.
    struct Questions {
        xcb_get_property_cookie_t title;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
    };
    std::vector<Questions> questions;
    for (int index = 0; index < count; ++index)
        questions.push_back(
            {xcb_get_property(connection, 0, children[index], title, XCB_ATOM_ANY, 0, propertyLength),
                xcb_get_window_attributes(connection, children[index]),
                xcb_get_geometry(connection, children[index])});
    std::vector<TopLevelWindow> windows;
    for (int index = 0; index < count; ++index) {
        const auto name = xcbReply(xcb_get_property_reply(connection, questions[index].title, nullptr));
        const auto attributes
            = xcbReply(xcb_get_window_attributes_reply(connection, questions[index].attributes, nullptr));
        const auto geometry
            = xcbReply(xcb_get_geometry_reply(connection, questions[index].geometry, nullptr));
        // All three replies are fetched before this check, so none stays queued in the connection
        // when one of them failed, for instance because the window has just gone.
        if (!name || !attributes || !geometry)
            continue;
        // The parent is the root, so x and y need no translation here. The children array belongs
        // to the tree reply, which must stay alive until this loop ends.
        windows.push_back({children[index], QString::fromUtf8(bytesOf(name.get())),
            QRect(geometry->x, geometry->y, geometry->width, geometry->height),
            attributes->map_state == XCB_MAP_STATE_VIEWABLE, attributes->override_redirect != 0});
    }
    return windows;
}

}  // namespace lumaro
