# Reads every quoted include of every file in the layer table and fails, naming
# the file, the line and the include, when the include names a header of a
# higher layer, is not written as the header's path from the source root, or
# names no header of the table. The include trees alone let a same-folder
# include through: the compiler looks for "scene.h" or "../render/scene.h"
# beside the including file before it looks in the tree, so render/model.cpp,
# in the stage layer, would reach render/scene.h in the render layer unseen.
# Angle-bracket includes are the system's and the libraries', and are left be.
#
#   cmake -DROOT=<source root> -DTABLE=<table file> -P includes_follow_the_table.cmake
#
# The table file sets the lists of the top CMakeLists.txt under their own
# names: BURROWBOUND_LAYERS, bottom to top, and for each layer <layer>_headers
# and its source lists, <layer>_sources and <layer>_<back-end>_sources.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT TABLE)
    message(FATAL_ERROR "usage: cmake -DROOT=<source root> -DTABLE=<table file> -P "
                        "${CMAKE_CURRENT_LIST_FILE}")
endif()
include(${TABLE})
get_cmake_property(variables VARIABLES)

set(faults 0)
set(headers "")
set(listed "")
set(rank 0)
foreach(layer IN LISTS BURROWBOUND_LAYERS)
    set(files ${${layer}_headers})
    list(APPEND headers ${${layer}_headers})
    foreach(variable IN LISTS variables)
        if(variable MATCHES "^${layer}_(.+_)?sources$")
            list(APPEND files ${${variable}})
        endif()
    endforeach()
    # A file listed in two layers is held to the lower one.
    foreach(file IN LISTS files)
        if(NOT DEFINED layer_of_${file})
            set(layer_of_${file} ${layer})
            set(rank_of_${file} ${rank})
        endif()
    endforeach()
    list(APPEND listed ${files})
    math(EXPR rank "${rank} + 1")
endforeach()
if(NOT listed)
    message(FATAL_ERROR "${TABLE} lists no files")
endif()
list(REMOVE_DUPLICATES listed)

set(includes 0)
foreach(file IN LISTS listed)
    file(READ ${ROOT}/${file} text)
    # One list element a line, blank lines kept so the numbers hold: first take
    # out what a CMake list reads as a separator, an escape or a bracket.
    string(REGEX REPLACE "[][;\\]" "?" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
            continue()
        endif()
        set(include "${CMAKE_MATCH_1}")
        math(EXPR includes "${includes} + 1")
        # The header the compiler would find: beside the including file first,
        # then from the source root.
        cmake_path(GET file PARENT_PATH folder)
        cmake_path(APPEND folder "${include}" OUTPUT_VARIABLE beside)
        cmake_path(NORMAL_PATH beside)
        cmake_path(SET from_root NORMALIZE "${include}")
        set(header "")
        set(said "")
        if(beside IN_LIST headers)
            set(header ${beside})
        elseif(from_root IN_LIST headers)
            set(header ${from_root})
        endif()
        if(NOT header)
            list(APPEND said "names no header in the layer table")
        else()
            if(NOT header STREQUAL include)
                list(APPEND said "is not written as ${header}")
            endif()
            if(${rank_of_${header}} GREATER ${rank_of_${file}})
                set(from ${layer_of_${file}})
                set(to ${layer_of_${header}})
                list(APPEND said "reaches up from the ${from} layer to the ${to} layer")
            endif()
        endif()
        if(said)
            list(JOIN said ", and " said)
            message(NOTICE "${file}:${number}: #include \"${include}\" ${said}")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH listed files)
if(faults GREATER 0)
    message(FATAL_ERROR "Faults against the layer table ${TABLE}, listed above: ${faults}")
endif()
message(STATUS "${includes} quoted includes in ${files} files follow the layer table")
