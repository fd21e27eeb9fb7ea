# The update feed's address and key are checked when the build is configured: a program built with an
# address it refuses at run time (docs/updates.md), or with an address but no usable key, would never find
# an update, and nothing would say why.
#
# Included by the top-level CMakeLists.txt; also runs on its own, which its test uses:
#   cmake -DLUMARO_UPDATE_FEED_URL=ADDRESS [-DLUMARO_UPDATE_PUBLIC_KEY=BASE64] -P cmake/UpdateFeedUrl.cmake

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

# With a feed address, fails the configuration unless the key is base64 of 32 bytes (44 characters, the
# last one "=").
function(lumaro_check_update_public_key address key)
    if(address STREQUAL "")
        return()
    endif()
    string(LENGTH "${key}" length)
    if(NOT length EQUAL 44 OR NOT key MATCHES "^[A-Za-z0-9+/]+=$")
        message(FATAL_ERROR "LUMARO_UPDATE_PUBLIC_KEY \"${key}\" is not the base64 of a 32-byte Ed25519 public "
            "key, which a build with an update feed needs (scripts/make-update-key.sh prints it).")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    lumaro_check_update_feed_url("${LUMARO_UPDATE_FEED_URL}")
    if(DEFINED LUMARO_UPDATE_PUBLIC_KEY)
        lumaro_check_update_public_key("${LUMARO_UPDATE_FEED_URL}" "${LUMARO_UPDATE_PUBLIC_KEY}")
    endif()
endif()
