# The update feed's address is checked when the build is configured: a program built with an address it
# refuses at run time (docs/updates.md) would never find an update, and nothing would say why.
#
# Included by the top-level CMakeLists.txt; also runs on its own, which its test uses:
#   cmake -DLUMARO_UPDATE_FEED_URL=ADDRESS -P cmake/UpdateFeedUrl.cmake

# Fails the configuration unless the address is empty (no updates), https:// with a host, or file:// with a
# path.
function(lumaro_check_update_feed_url address)
    if(address STREQUAL "")
        return()
    endif()
    string(TOLOWER "${address}" lowered)
    if(NOT lowered MATCHES "^https://[^/?#]" AND NOT lowered MATCHES "^file://[^/]*/")
        message(FATAL_ERROR "LUMARO_UPDATE_FEED_URL \"${address}\" is not an update feed address Lumaro "
            "accepts: use https://HOST/... or file:///PATH, or leave it empty to build without updates.")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    lumaro_check_update_feed_url("${LUMARO_UPDATE_FEED_URL}")
endif()
