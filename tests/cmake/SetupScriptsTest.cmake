# The scripts that set up a machine and start the program, run against stand-ins for the system's tools:
# install-deps.sh without root and without sudo, and through a sudo that keeps none of the caller's
# variables; run.sh under sudo, in a mount namespace with a runtime folder of its own; and release.sh given an
# option without its value.
#   cmake -DLUMARO_SOURCE_DIR=SOURCE -DWORK_DIRECTORY=DIR -P SetupScriptsTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIRECTORY}")
set(tools "${WORK_DIRECTORY}/tools")
set(failures "")

# An executable stand-in at tools/NAME (or PATH when it has a slash).
function(stand_in name contents)
    set(path "${tools}/${name}")
    if(name MATCHES "/")
        set(path "${name}")
    endif()
    file(WRITE "${path}" "#!/bin/sh\n${contents}\n")
    file(CHMOD "${path}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
function(link_tool name)
    find_program(tool_${name} ${name} REQUIRED NO_CACHE)
    file(CREATE_LINK "${tool_${name}}" "${tools}/${name}" SYMBOLIC)
endfunction()

# A user who is not root, packages that are all missing, and only the tools the script needs: no sudo.
file(MAKE_DIRECTORY "${tools}")
stand_in(id "echo 1000")
stand_in(dpkg-query "exit 1")
stand_in(apt-get "echo \"$DEBIAN_FRONTEND $*\" >>'${WORK_DIRECTORY}/apt-get.log'")
link_tool(grep)
link_tool(env)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${tools}"
    /bin/bash "${LUMARO_SOURCE_DIR}/scripts/install-deps.sh" build
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "Missing packages: cmake ninja-build"
        OR NOT output MATCHES "apt-get install -y -qq --no-install-recommends cmake ninja-build"
        OR output MATCHES "command not found" OR EXISTS "${WORK_DIRECTORY}/apt-get.log")
    string(APPEND failures "\n  install-deps.sh without root and without sudo exited with ${result}; expected it "
        "to name the missing packages and the apt-get line and fail:\n${output}")
endif()

# sudo as it is set up by default: the command runs without the caller's variables.
stand_in(sudo "exec env -i PATH=\"$PATH\" \"$@\"")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${tools}"
    /bin/bash "${LUMARO_SOURCE_DIR}/scripts/install-deps.sh" build
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(READ "${WORK_DIRECTORY}/apt-get.log" calls)
if(NOT result EQUAL 0 OR NOT calls MATCHES "\nnoninteractive install -y -qq --no-install-recommends cmake ")
    string(APPEND failures "\n  install-deps.sh through sudo exited with ${result} and ran apt-get as (frontend "
        "first):\n${calls}${output}")
endif()

# run.sh as sudo starts it for user tester (uid 4321): its own build and program are stand-ins that tell
# what they were given, in a copy of the scripts folder.
set(tree "${WORK_DIRECTORY}/tree")
file(MAKE_DIRECTORY "${tree}/scripts" "${tree}/build-run/src")
file(COPY "${LUMARO_SOURCE_DIR}/scripts/run.sh" DESTINATION "${tree}/scripts")
stand_in("${tree}/scripts/install-deps.sh" "exit 0")
stand_in("${tree}/scripts/build.sh" "exit 0")
stand_in("${tree}/build-run/src/lumaro"
    "echo \"runtime=\${XDG_RUNTIME_DIR:-} bus=\${DBUS_SESSION_BUS_ADDRESS:-} arguments=$*\"")
stand_in(id "echo 0")
stand_in(runuser "[ \"$1 $2 $3\" = '-u tester --' ] || exit 9\nshift 3\nexec \"$@\"")
set(namespace unshare --mount --propagation private)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid EQUAL 0)
    list(APPEND namespace --map-root-user)
endif()
foreach(case "with its runtime folder and bus" "without a runtime folder")
    set(bind "import socket; socket.socket(socket.AF_UNIX).bind('/run/user/4321/bus')")
    set(runtime "mkdir -p /run/user/4321 && python3 -c \"${bind}\"")
    set(expected "runtime=/run/user/4321 bus=unix:path=/run/user/4321/bus arguments=--version")
    if(case STREQUAL "without a runtime folder")
        set(runtime "true")
        set(expected "runtime= bus= arguments=--version")
    endif()
    execute_process(COMMAND ${namespace} /bin/bash -c "mount -t tmpfs none /run && ${runtime} && env -i \
        PATH='${tools}:/usr/bin:/bin' SUDO_USER=tester SUDO_UID=4321 /bin/bash '${tree}/scripts/run.sh' --version"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT output STREQUAL "${expected}\n")
        string(APPEND failures "\n  run.sh under sudo ${case} exited with ${result}, the program told:\n"
            "${output}expected:\n${expected}")
    endif()
endforeach()

execute_process(COMMAND /bin/bash "${LUMARO_SOURCE_DIR}/scripts/release.sh" --version 1.2.0 --build
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 2 OR NOT output MATCHES "scripts/release.sh --version 1.2.0 --build 12"
        OR output MATCHES "unbound variable")
    string(APPEND failures "\n  release.sh with --build last and no value exited with ${result}, expected the "
        "usage:\n${output}")
endif()

file(REMOVE_RECURSE "${WORK_DIRECTORY}")
if(failures)
    message(FATAL_ERROR "Setup scripts check:${failures}")
endif()
message(STATUS "Setup scripts check: ok")
