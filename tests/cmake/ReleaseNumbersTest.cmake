# The release numbers check: versions and build numbers accepted or refused in form, a build compared with
# the release a file:// feed offers, and a configuration of the whole project with a malformed version.
#   cmake -DLUMARO_SOURCE_DIR=SOURCE -DWORK_DIRECTORY=DIR -P ReleaseNumbersTest.cmake
cmake_minimum_required(VERSION 3.25)
set(check "${LUMARO_SOURCE_DIR}/cmake/ReleaseNumbers.cmake")
file(REMOVE_RECURSE "${WORK_DIRECTORY}")
file(MAKE_DIRECTORY "${WORK_DIRECTORY}")
set(feed "${WORK_DIRECTORY}/feed.json")
set(feed_url "file://${feed}")

# version | build | feed contents ("-": none published) | "ok" or the words the refusal holds
set(cases
    "0.1.0|1|-|ok"
    "7|1|-|ok"
    "1.2.3.4|999999999999999|-|ok"
    "123456789.0|12|-|ok"
    "|1|-|is not one to four dot-separated numbers"
    "1.2.3.4.5|1|-|is not one to four dot-separated numbers"
    "1..2|1|-|is not one to four dot-separated numbers"
    "v1.0|1|-|is not one to four dot-separated numbers"
    "1.0-beta|1|-|is not one to four dot-separated numbers"
    "1234567890.0|1|-|is not one to four dot-separated numbers"
    "1.0|0|-|is not a whole number from 1 to 15 digits"
    "1.0|01|-|is not a whole number from 1 to 15 digits"
    "1.0|-3|-|is not a whole number from 1 to 15 digits"
    "1.0|1.5|-|is not a whole number from 1 to 15 digits"
    "1.0|1000000000000000|-|is not a whole number from 1 to 15 digits"
    "1.2.0|6|{\"version\": \"1.2.0\", \"build\": 5}|ok"
    "1.3|6|{\"version\": \"1.2.0\", \"build\": 5}|ok"
    "1.2.0|5|{\"version\": \"1.2.0\", \"build\": 5}|Build 5 is not above build 5"
    "1.2.1|4|{\"version\": \"1.2.0\", \"build\": 5}|Build 4 is not above build 5"
    "1.1.9|6|{\"version\": \"1.2.0\", \"build\": 5}|Version 1.1.9 is below 1.2.0"
    "1.0|2|not a feed|ok")

set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 version)
    list(GET fields 1 build)
    list(GET fields 2 contents)
    list(GET fields 3 expected)
    file(REMOVE "${feed}")
    if(NOT contents STREQUAL "-")
        file(WRITE "${feed}" "${contents}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DLUMARO_VERSION=${version}" "-DLUMARO_BUILD_NUMBER=${build}"
        "-DLUMARO_UPDATE_FEED_URL=${feed_url}" -P "${check}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # CMake wraps its messages: the words are compared, not the lines.
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(expected STREQUAL "ok")
        if(NOT result EQUAL 0)
            string(APPEND failures "\n  ${case}: refused:\n${output}")
        endif()
    elseif(result EQUAL 0 OR NOT output MATCHES "${expected}")
        string(APPEND failures "\n  ${case}: not refused with \"${expected}\":\n${output}")
    endif()
endforeach()

# The project checks its numbers before it looks for a compiler or a library, so this stops at once.
set(project "${WORK_DIRECTORY}/project")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${LUMARO_SOURCE_DIR}" -B "${project}" -DLUMARO_VERSION=1.0-beta
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE "${WORK_DIRECTORY}")
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(result EQUAL 0 OR NOT output MATCHES "is not one to four dot-separated numbers")
    string(APPEND failures "\n  configuring the project with version 1.0-beta did not fail with the check's "
        "message:\n${output}")
endif()

if(failures)
    message(FATAL_ERROR "Release numbers check:${failures}")
endif()
message(STATUS "Release numbers check: ok")
