# Runs while CPack packs the installed tree: marks it as a tree of its own, which the program may
# replace as a whole when an update arrives. A plain "cmake --install" into a shared prefix gets no mark.
file(WRITE "${CPACK_TEMPORARY_DIRECTORY}/.lumaro-installation"
    "Lumaro installation tree; updates replace it as a whole.\n")
