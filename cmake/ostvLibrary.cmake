# The game's subsystem libraries.
#
# A folder's CMakeLists.txt names its files with ostv_sources(<library> ...);
# the top CMakeLists.txt then makes each library, lowest layer first, with
# ostv_library(<library> DEPENDS <lower libraries>). A library may depend only
# on libraries made before it, so the layers can never form a circle. List a
# class by its .cpp (its .h goes with it); list a header only when it has no
# .cpp of its own.

add_custom_target(ostv_layers)

# Appends files of the calling folder to a library's list.
function(ostv_sources library)
    foreach(file ${ARGN})
        set_property(GLOBAL APPEND PROPERTY OSTV_SOURCES_${library} ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
endfunction()

# The files a library's include rule reads: its list, plus the header beside
# each listed .cpp.
function(ostv_library_files library out)
    get_property(sources GLOBAL PROPERTY OSTV_SOURCES_${library})
    set(files "")
    foreach(source ${sources})
        list(APPEND files ${source})
        if(source MATCHES "\\.cpp$")
            string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
            if(EXISTS ${header})
                list(APPEND files ${header})
            endif()
        endif()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Makes ostv_<library> and its release variant ostv_<library>_release (no
# Debug-level log events), each linking the same variant of its dependencies.
function(ostv_library library)
    cmake_parse_arguments(arg "" "" "DEPENDS;LINKS" ${ARGN})
    get_property(made GLOBAL PROPERTY OSTV_LIBRARIES)
    # A library may include exactly what it names: itself and its DEPENDS.
    set(reach ${library})
    foreach(dep ${arg_DEPENDS})
        if(NOT dep IN_LIST made)
            message(FATAL_ERROR "Library ${library} depends on ${dep}, which is not made before it: "
                                "a library may use only the layers below it.")
        endif()
        list(APPEND reach ${dep})
    endforeach()
    set_property(GLOBAL PROPERTY OSTV_REACH_${library} ${reach})
    set_property(GLOBAL APPEND PROPERTY OSTV_LIBRARIES ${library})

    get_property(sources GLOBAL PROPERTY OSTV_SOURCES_${library})
    if(NOT sources)
        # A layer whose folders hold no files yet only passes its own on.
        foreach(variant "" _release)
            add_library(ostv_${library}${variant} INTERFACE)
            foreach(dep ${arg_DEPENDS})
                target_link_libraries(ostv_${library}${variant} INTERFACE ostv_${dep}${variant})
            endforeach()
        endforeach()
        return()
    endif()
    foreach(variant ostv_${library} ostv_${library}_release)
        add_library(${variant} STATIC ${sources})
        target_include_directories(${variant} PUBLIC ${CMAKE_SOURCE_DIR}/source)
        # Same floating-point results in every build (the physics relies on it).
        target_compile_options(${variant} PRIVATE ${OSTV_WARNINGS} -ffp-contract=off)
        target_link_libraries(${variant} PRIVATE ${arg_LINKS})
        add_dependencies(${variant} ostv_layers)
    endforeach()
    target_compile_definitions(ostv_${library}_release PUBLIC OSTV_RELEASE)
    foreach(dep ${arg_DEPENDS})
        target_link_libraries(ostv_${library} PUBLIC ostv_${dep})
        target_link_libraries(ostv_${library}_release PUBLIC ostv_${dep}_release)
    endforeach()
endfunction()

# After the last ostv_library: writes every library's files and reach for the
# include rule (cmake/checkLayers.cmake), which runs before any library
# compiles and fails the build on an include across a forbidden edge.
function(ostv_layer_rule)
    get_property(libraries GLOBAL PROPERTY OSTV_LIBRARIES)
    set(rules "set(OSTV_SOURCE_DIR \"${CMAKE_SOURCE_DIR}/source\")\n")
    string(APPEND rules "set(OSTV_LIBRARIES \"${libraries}\")\n")
    set(all_files "")
    foreach(library ${libraries})
        ostv_library_files(${library} files)
        get_property(reach GLOBAL PROPERTY OSTV_REACH_${library})
        string(APPEND rules "set(OSTV_FILES_${library} \"${files}\")\n")
        string(APPEND rules "set(OSTV_REACH_${library} \"${reach}\")\n")
        list(APPEND all_files ${files})
    endforeach()
    set(rule_file ${CMAKE_BINARY_DIR}/layers.cmake)
    file(GENERATE OUTPUT ${rule_file} CONTENT "${rules}")
    set(stamp ${CMAKE_BINARY_DIR}/layers.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DRULES=${rule_file} -P ${CMAKE_SOURCE_DIR}/cmake/checkLayers.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${all_files} ${rule_file} ${CMAKE_SOURCE_DIR}/cmake/checkLayers.cmake
        COMMENT "Checking the layers' includes")
    add_custom_target(ostv_layers_check DEPENDS ${stamp})
    add_dependencies(ostv_layers ostv_layers_check)
endfunction()
