# SPDX-License-Identifier: Apache-2.0
# The Windows bundle, what a Windows host developer downloads: `cmake --install` of the Windows
# build lays out the stripped DLL, the C header, a short text on loading it and the licence
# (the Apache License 2.0), and `cpack -G ZIP` makes the same tree one archive.
install(FILES include/svx/svx_interface.h DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/svx")
install(TARGETS svx_plugin LIBRARY DESTINATION "${SVX_INSTALL_PLUGINDIR}")
# The build keeps the debug sections for the tests' backtraces; the bundle drops them.
install(CODE "
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SVX_INSTALL_PLUGINDIR}/DataMatrix.svx\"
        COMMAND_ERROR_IS_FATAL ANY)")
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    # The 64-bit bundle's text is the 32-bit one's with the word size and the host it needs
    # changed; every mention of 32 bits must be one of these, or the text would mislead.
    file(READ plugin/windows/README.txt.in readme)
    foreach(pair "32-bit Windows|64-bit Windows" "a 32-bit (x86) DLL|a 64-bit (x86-64) DLL"
                 "a 32-bit host process|a 64-bit host process")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 from)
        list(GET pair 1 to)
        string(REPLACE "${from}" "${to}" readme "${readme}")
    endforeach()
    if(readme MATCHES "32-bit|x86\\)")
        message(FATAL_ERROR "plugin/windows/README.txt.in says 32-bit where the 64-bit bundle's "
                            "text has no replacement for it")
    endif()
    file(WRITE "${PROJECT_BINARY_DIR}/README.txt.in" "${readme}")
    configure_file("${PROJECT_BINARY_DIR}/README.txt.in" "${PROJECT_BINARY_DIR}/README.txt" @ONLY
        NEWLINE_STYLE CRLF)
    set(svx_bundle_system win64)
else()
    configure_file(plugin/windows/README.txt.in "${PROJECT_BINARY_DIR}/README.txt" @ONLY
        NEWLINE_STYLE CRLF)
    set(svx_bundle_system win32)
endif()
install(FILES "${PROJECT_BINARY_DIR}/README.txt" DESTINATION .)
# The licence with Windows line ends, as README.txt has them.
file(READ LICENSE svx_license)
string(REPLACE "\n" "\r\n" svx_license "${svx_license}")
file(WRITE "${PROJECT_BINARY_DIR}/LICENSE.txt" "${svx_license}")
install(FILES "${PROJECT_BINARY_DIR}/LICENSE.txt" DESTINATION .)

set(CPACK_PACKAGE_NAME DataMatrixSvx)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_SYSTEM_NAME ${svx_bundle_system})
set(CPACK_GENERATOR ZIP)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
include(CPack)
