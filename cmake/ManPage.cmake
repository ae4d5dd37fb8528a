# SPDX-License-Identifier: Apache-2.0
# svxhost(1), made at build time by help2man from svxhost's own --help and that of each
# subcommand, so that the page lists the options the built tool has; docs/man/svxhost.h2m.in
# adds what no --help holds (the description and the dialects, FILES, EXAMPLES, REPORTING BUGS,
# COPYRIGHT, SEE ALSO). FILES names the installed paths under /usr for a build whose prefix is
# /usr, a system install, and under PREFIX otherwise, since such a tree may be moved.
find_program(SVX_HELP2MAN help2man)
if(NOT SVX_HELP2MAN)
    message(STATUS "svxhost.1 not built: it needs help2man (scripts/install-deps)")
    return()
endif()

# A cross build runs the svxhost it made through CMAKE_CROSSCOMPILING_EMULATOR, by a script
# that GenerateManPage.cmake runs as it would the tool; without an emulator it makes no page.
if(CMAKE_CROSSCOMPILING)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        message(STATUS "svxhost.1 not built: a cross build runs svxhost only through "
                       "CMAKE_CROSSCOMPILING_EMULATOR, which is not set")
        return()
    endif()
    set(svx_man_command "")
    foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
        string(REPLACE "'" "'\\''" word "${word}")
        string(APPEND svx_man_command "'${word}' ")
    endforeach()
    set(svx_man_svxhost "${PROJECT_BINARY_DIR}/man/svxhost-emulated")
    file(GENERATE OUTPUT "${svx_man_svxhost}"
        CONTENT "#!/bin/sh\nexec ${svx_man_command}'$<TARGET_FILE:svxhost>' \"$@\"\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                         WORLD_READ WORLD_EXECUTE)
else()
    set(svx_man_svxhost "$<TARGET_FILE:svxhost>")
endif()

set(SVX_MAN_PAGE "${PROJECT_BINARY_DIR}/svxhost.1" CACHE INTERNAL "svxhost(1) as the build makes it")
set(svx_man_include "${PROJECT_BINARY_DIR}/man/svxhost.h2m")
cmake_path(NORMAL_PATH CMAKE_INSTALL_PREFIX OUTPUT_VARIABLE svx_man_prefix)
string(REGEX REPLACE "(.)/$" "\\1" svx_man_prefix "${svx_man_prefix}")
if(svx_man_prefix STREQUAL "/usr")
    set(SVX_MAN_PREFIX "/usr")
    set(SVX_MAN_PREFIX_NOTE "")
else()
    set(SVX_MAN_PREFIX "PREFIX")
    set(SVX_MAN_PREFIX_NOTE "PREFIX is the folder the tree was installed into (by default
.IR /usr/local );
every file finds the others relative to it, so the tree may be moved.")
endif()
configure_file("${PROJECT_SOURCE_DIR}/docs/man/svxhost.h2m.in" "${svx_man_include}" @ONLY)
add_custom_command(OUTPUT "${SVX_MAN_PAGE}"
    COMMAND "${CMAKE_COMMAND}"
        "-DSVXHOST=${svx_man_svxhost}"
        "-DHELP2MAN=${SVX_HELP2MAN}"
        "-DINCLUDE=${svx_man_include}"
        "-DWORK=${PROJECT_BINARY_DIR}/man"
        "-DOUTPUT=${SVX_MAN_PAGE}"
        -P "${PROJECT_SOURCE_DIR}/cmake/GenerateManPage.cmake"
    DEPENDS svxhost "${svx_man_include}" "${PROJECT_SOURCE_DIR}/cmake/GenerateManPage.cmake"
    COMMENT "Generating svxhost.1 from svxhost --help"
    VERBATIM)
add_custom_target(svxhost_man_page ALL DEPENDS "${SVX_MAN_PAGE}")
