# Runs while CPack packs the installed tree into the release archive (docs/updates.md), with the
# CPACK_LUMARO_* values of the build:
# - refuses to pack a build the published feed would never offer (cmake/ReleaseNumbers.cmake);
# - marks the tree as one of its own, which the program may replace as a whole when an update arrives (a
#   plain "cmake --install" into a shared prefix gets no mark);
# - adds install.sh, which installs the unpacked folder for its user, and gives the tree the desktop entry
#   as it stands in the sources: install.sh points its Exec line at the folder it was unpacked to, which the
#   install step's own path (the packing folder) is not.
include("${CPACK_LUMARO_SOURCE_DIR}/cmake/ReleaseNumbers.cmake")
lumaro_check_above_feed(
    "${CPACK_LUMARO_UPDATE_FEED_URL}" "${CPACK_LUMARO_VERSION}" "${CPACK_LUMARO_BUILD_NUMBER}")

set(tree "${CPACK_TEMPORARY_DIRECTORY}")
file(WRITE "${tree}/.lumaro-installation" "Lumaro installation tree; updates replace it as a whole.\n")
file(COPY "${CPACK_LUMARO_SOURCE_DIR}/resources/install.sh" DESTINATION "${tree}"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE "${CPACK_LUMARO_SOURCE_DIR}/resources/com.velderan.lumaro.desktop"
    "${tree}/${CPACK_LUMARO_DESKTOP_ENTRY}")
