/*
 * Finds the process behind each window from two sources, the X server's own record of its clients
 * and the pid property on the window. Requests for both go out before the first wait, then the
 * server's answers fill the result and the property fills only the gaps. Results keep the order of
 * the windows passed in.
 */
#include "Platform/Ewmh/WindowOwners.h"

#include "Platform/X11/XcbReply.h"

#include <xcb/res.h>

#include <limits>
#include <unordered_map>

namespace lumaro {

namespace {

// The owner of each window as an X-Resource client-id reply for LOCAL_CLIENT_PID names it.
std::vector<std::optional<std::int32_t>> clientOwners(const xcb_res_query_client_ids_reply_t& reply,
    const std::vector<xcb_window_t>& windows, uint32_t clientBaseMask)
{
    // The server answers per client, naming each by its resource base.
    std::unordered_map<uint32_t, std::int32_t> processByClient;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(&reply); ids.rem;
         xcb_res_client_id_value_next(&ids)) {
        const xcb_res_client_id_value_t* value = ids.data;
        // The length counts bytes, so 4 means exactly one 32-bit pid follows; other entries are
        // passed over.
        if ((value->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) && value->length == 4)
            processByClient[value->spec.client] = std::int32_t(*xcb_res_client_id_value_value(value));
    }
    std::vector<std::optional<std::int32_t>> result(windows.size());
    for (std::size_t index = 0; index < windows.size(); ++index) {
        // Clearing the low bits of a window id leaves its client's base: with mask 0xffe00000,
        // window 0x02400007 belongs to client 0x02400000. Windows of one client thus share an
        // entry.
        const auto found = processByClient.find(windows[index] & clientBaseMask);
        if (found != processByClient.end() && found->second > 0)
            result[index] = found->second;
    }
    return result;
}

}  // namespace

std::vector<std::optional<std::int32_t>> windowOwners(const X11Connection& x11,
    const std::vector<xcb_window_t>& windows, std::optional<std::chrono::steady_clock::time_point> deadline)
{
    xcb_connection_t* connection = x11.connection();
    std::optional<xcb_res_query_client_ids_cookie_t> clients;
    const xcb_query_extension_reply_t* resources = xcb_get_extension_data(connection, &xcb_res_id);
    // Without the extension no request is made, and the property alone decides.
    if (!windows.empty() && resources && resources->present) {
        std::vector<xcb_res_client_id_spec_t> specs;
        specs.reserve(windows.size());
        for (const xcb_window_t window : windows)
            specs.push_back({window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID});
        clients = xcb_res_query_client_ids(connection, uint32_t(specs.size()), specs.data());
    }
    std::vector<xcb_get_property_cookie_t> processIdentifiers;
    processIdentifiers.reserve(windows.size());
    for (const xcb_window_t window : windows)
        processIdentifiers.push_back(xcb_ewmh_get_wm_pid(x11.ewmh(), window));

    std::vector<std::optional<std::int32_t>> result(windows.size());
    if (clients) {
        if (const auto reply
            = awaitReply<xcb_res_query_client_ids_reply_t>(connection, clients->sequence, deadline))
            result = clientOwners(*reply, windows, x11.clientBaseMask());
    }
    // Replies are awaited even for windows whose owner is already known, as xcb keeps unclaimed
    // replies queued.
    for (std::size_t index = 0; index < windows.size(); ++index) {
        const auto reply
            = awaitReply<xcb_get_property_reply_t>(connection, processIdentifiers[index].sequence, deadline);
        uint32_t pid = 0;
        // A pid above 2147483647 would turn negative in the signed result, so it counts as none,
        // like 0.
        if (!result[index] && reply && xcb_ewmh_get_wm_pid_from_reply(&pid, reply.get()) && pid > 0
            && pid <= uint32_t(std::numeric_limits<std::int32_t>::max()))
            result[index] = std::int32_t(pid);
    }
    return result;
}

}  // namespace lumaro
