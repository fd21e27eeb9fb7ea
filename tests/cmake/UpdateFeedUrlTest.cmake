# The feed address check: each address below is accepted or refused by the check on its own, so is a key
# given with an address, and a configuration of the whole project with a refused address stops with the
# check's message.
#   cmake -DLUMARO_SOURCE_DIR=SOURCE -DWORK_DIRECTORY=DIR -P UpdateFeedUrlTest.cmake
set(check "${LUMARO_SOURCE_DIR}/cmake/UpdateFeedUrl.cmake")
set(message_pattern "is not an update feed address Lumaro accepts")

set(accepted
    ""
    "https://example.com/lumaro/feed.json"
    "HTTPS://example.com/feed.json"
    "file:///srv/lumaro/feed.json"
    "file://localhost/srv/lumaro/feed.json")
set(refused
    "http://example.com/lumaro/feed.json"
    "ftp://example.com/feed.json"
    "example.com/feed.json"
    "https:///feed.json"
    "https://"
    "file://feed.json"
    "/srv/lumaro/feed.json")

set(failures "")
function(run_check address)
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DLUMARO_UPDATE_FEED_URL=${address}" -P "${check}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # CMake wraps its messages: the words are compared, not the lines.
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    set(result "${result}" PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

foreach(address IN LISTS accepted)
    run_check("${address}")
    if(NOT result EQUAL 0)
        string(APPEND failures "\n  \"${address}\" was refused:\n${output}")
    endif()
endforeach()
foreach(address IN LISTS refused)
    run_check("${address}")
    if(result EQUAL 0 OR NOT output MATCHES "${message_pattern}")
        string(APPEND failures "\n  \"${address}\" was not refused with the check's message:\n${output}")
    endif()
endforeach()

# With an address, the key must be the base64 of 32 bytes: else the program would never trust a feed.
set(key_message "is not the base64 of a 32-byte Ed25519 public key")
set(good_key "rxqxLS2X2B+8MuqSU6d8+x/AdHLf3bn5gEI436z/D6U=")
foreach(key "" "rxqxLS2X2B+8MuqSU6d8" "rxqxLS2X2B+8MuqSU6d8+x/AdHLf3bn5gEI436z/D6Ux" "rxqxLS2X2B+8MuqSU6d8+x/AdHLf3bn5gEI436z*D6U=")
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DLUMARO_UPDATE_FEED_URL=https://example.com/feed.json"
        "-DLUMARO_UPDATE_PUBLIC_KEY=${key}" -P "${check}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(result EQUAL 0 OR NOT output MATCHES "${key_message}")
        string(APPEND failures "\n  the key \"${key}\" was not refused with the check's message:\n${output}")
    endif()
endforeach()
foreach(address "https://example.com/feed.json" "")
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DLUMARO_UPDATE_FEED_URL=${address}"
        "-DLUMARO_UPDATE_PUBLIC_KEY=${good_key}" -P "${check}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        string(APPEND failures "\n  a whole key with the address \"${address}\" was refused:\n${output}")
    endif()
endforeach()

# The project runs the check before it looks for a compiler or a library, so this stops at once.
file(REMOVE_RECURSE "${WORK_DIRECTORY}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${LUMARO_SOURCE_DIR}" -B "${WORK_DIRECTORY}"
    "-DLUMARO_UPDATE_FEED_URL=http://example.com/feed.json"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE "${WORK_DIRECTORY}")
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(result EQUAL 0 OR NOT output MATCHES "${message_pattern}")
    string(APPEND failures "\n  configuring the project with an http address did not fail with the check's "
        "message:\n${output}")
endif()

if(failures)
    message(FATAL_ERROR "Update feed address check:${failures}")
endif()
message(STATUS "Update feed address check: ok")
