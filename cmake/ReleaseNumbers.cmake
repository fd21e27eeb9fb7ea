# The version and build number of a build (docs/updates.md). The updater offers a feed's release only when
# its build is above the running one and its version not below, so both are checked where a mistake would
# otherwise ship: their form when the build is configured, and against the published feed before an
# archive is made.
#
# Included by the top-level CMakeLists.txt and by the package step; also runs on its own, as the release
# recipe does before it builds anything:
#   cmake -DLUMARO_UPDATE_FEED_URL=ADDRESS -DLUMARO_VERSION=X.Y.Z -DLUMARO_BUILD_NUMBER=N \
#       -P cmake/ReleaseNumbers.cmake

# Fails the configuration unless the version is one to four dot-separated numbers of at most nine digits
# and the build number a whole number above 0 that a feed's JSON number still holds exactly.
function(lumaro_check_release_numbers version build)
    set(well_formed FALSE)
    if(version MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
        set(well_formed TRUE)
        string(REGEX MATCHALL "[0-9]+" parts "${version}")
        foreach(part IN LISTS parts)
            string(LENGTH "${part}" length)
            if(length GREATER 9)
                set(well_formed FALSE)
            endif()
        endforeach()
    endif()
    if(NOT well_formed)
        message(FATAL_ERROR "LUMARO_VERSION \"${version}\" is not one to four dot-separated numbers "
            "(at most nine digits each).")
    endif()
    string(LENGTH "${build}" length)
    if(NOT build MATCHES "^[1-9][0-9]*$" OR length GREATER 15)
        message(FATAL_ERROR "LUMARO_BUILD_NUMBER \"${build}\" is not a whole number from 1 to 15 digits.")
    endif()
endfunction()

# Fails unless this build would be offered over the release the feed at `address` offers now: its build
# number above the feed's and its version not below. A feed that cannot be read (none published yet, no
# network) is reported and not checked.
function(lumaro_check_above_feed address version build)
    if(address STREQUAL "")
        return()
    endif()
    set(temporary "$ENV{TMPDIR}")
    if(temporary STREQUAL "")
        set(temporary /tmp)
    endif()
    string(RANDOM LENGTH 12 token)
    set(copy "${temporary}/lumaro-feed-${token}.json")
    file(DOWNLOAD "${address}" "${copy}" STATUS status TIMEOUT 30 TLS_VERIFY ON)
    list(GET status 0 code)
    set(content "")
    if(code EQUAL 0)
        file(READ "${copy}" content)
    endif()
    file(REMOVE "${copy}")
    if(NOT code EQUAL 0)
        list(GET status 1 reason)
        message(STATUS "The feed ${address} could not be read (${reason}); the build number was not compared "
            "with a published one.")
        return()
    endif()
    string(JSON published_build ERROR_VARIABLE build_error GET "${content}" build)
    string(JSON published_version ERROR_VARIABLE version_error GET "${content}" version)
    if(build_error OR version_error OR NOT published_build MATCHES "^[0-9]+$")
        message(STATUS "The feed ${address} holds no build and version; the build number was not compared "
            "with a published one.")
        return()
    endif()
    if(NOT build GREATER published_build)
        message(FATAL_ERROR "Build ${build} is not above build ${published_build}, which the feed ${address} "
            "offers now: installed copies would never be offered it. Raise LUMARO_BUILD_NUMBER.")
    endif()
    if(version VERSION_LESS published_version)
        message(FATAL_ERROR "Version ${version} is below ${published_version}, which the feed ${address} "
            "offers now: installed copies would never be offered it. Raise LUMARO_VERSION.")
    endif()
    message(STATUS "Build ${build} (${version}) is above the published build ${published_build} "
        "(${published_version}).")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    lumaro_check_release_numbers("${LUMARO_VERSION}" "${LUMARO_BUILD_NUMBER}")
    lumaro_check_above_feed("${LUMARO_UPDATE_FEED_URL}" "${LUMARO_VERSION}" "${LUMARO_BUILD_NUMBER}")
endif()
