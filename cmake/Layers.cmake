# SPDX-License-Identifier: Apache-2.0
# Include roots per target, so that a folder's headers reach only the targets that link it.
#
# Sources include headers by their folder ("symbol/Raster.h"). The repository root is never an
# include path: each target gets a root of its own in the build tree, holding a link to its own
# folder and nothing else. A target that includes a header of a folder it does not link then
# fails to compile.

# svx_expose_folder(TARGET FOLDER): TARGET's users (and TARGET itself) find FOLDER's headers as
# "FOLDER/...". FOLDER is relative to the project root and may have several levels.
function(svx_expose_folder target folder)
    set(root "${PROJECT_BINARY_DIR}/include-roots/${target}")
    set(link "${root}/${folder}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()

# svx_add_layer(TARGET source...): one layer of the plug-in's core, from the calling folder: a
# static library with position-independent code and hidden symbols, for the shared library
# and the tests to link, optimised across layers where SVX_LTO is on. The folder's CMakeLists
# links the layers it may use.
function(svx_add_layer target)
    add_library(${target} STATIC ${ARGN})
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${target} PRIVATE svx_warnings)
    svx_optimize_across_layers(${target})
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    svx_expose_folder(${target} "${folder}")
endfunction()
