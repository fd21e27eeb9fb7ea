# Runs while CPack packs the installed tree: marks it as a tree of its own, which the program may
# replace as a whole when an update arrives. A plain "cmake --install" into a shared prefix gets no mark.
file(GLOB staged_trees LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(tree IN LISTS staged_trees)
    if(IS_DIRECTORY "${tree}")
        file(WRITE "${tree}/.lumaro-installation" "Lumaro installation tree; updates replace it as a whole.\n")
    endif()
endforeach()
