cmake_minimum_required(VERSION 3.18)
# Fails when a library's file includes a header of a library outside its
# reach (itself and the libraries it names as its own dependencies, not
# theirs), a game header that no library lists (in quotes or in angle
# brackets alike), or, outside the platform layer, an SDL, OpenGL, OpenAL or libsndfile
# header. Run by the build with -DRULES=<layers.cmake>.
include(${RULES})

set(system_only_in_platform "^(SDL|SDL2/|epoxy/|GL/|AL/|sndfile)")

# Which library each listed header belongs to.
foreach(library ${OSTV_LIBRARIES})
    foreach(file ${OSTV_FILES_${library}})
        file(RELATIVE_PATH name ${OSTV_SOURCE_DIR} ${file})
        string(REGEX REPLACE "\\.cpp$" ".h" name ${name})
        string(MAKE_C_IDENTIFIER ${name} key)
        set(owner_${key} ${library})
    endforeach()
endforeach()

set(faults "")
foreach(library ${OSTV_LIBRARIES})
    foreach(file ${OSTV_FILES_${library}})
        file(RELATIVE_PATH name ${OSTV_SOURCE_DIR} ${file})
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" included "${line}")
            if(line MATCHES "include[ \t]*<" AND included MATCHES "${system_only_in_platform}")
                if(NOT library STREQUAL "platform")
                    string(APPEND faults "  ${name} includes <${included}>: only the platform layer may.\n")
                endif()
                continue()
            endif()
            # A game header counts whatever its brackets.
            string(REGEX MATCH "^[^/]+" folder "${included}")
            if(NOT included MATCHES "/" OR NOT IS_DIRECTORY ${OSTV_SOURCE_DIR}/${folder})
                continue()
            endif()
            string(MAKE_C_IDENTIFIER ${included} key)
            set(owner "${owner_${key}}")
            if(owner STREQUAL "")
                string(APPEND faults "  ${name} includes ${included}, which no library lists.\n")
            elseif(NOT owner IN_LIST OSTV_REACH_${library})
                string(APPEND faults "  ${name} (${library}) includes ${included} (${owner}): "
                                     "${library} may use only ${OSTV_REACH_${library}}.\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(NOT faults STREQUAL "")
    message(FATAL_ERROR "Includes across the layers (see LAYERS.md):\n${faults}")
endif()
