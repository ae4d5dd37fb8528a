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
configure_file(plugin/windows/README.txt.in "${PROJECT_BINARY_DIR}/README.txt" @ONLY
    NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_BINARY_DIR}/README.txt" DESTINATION .)
# The licence with Windows line ends, as README.txt has them.
file(READ LICENSE svx_license)
string(REPLACE "\n" "\r\n" svx_license "${svx_license}")
file(WRITE "${PROJECT_BINARY_DIR}/LICENSE.txt" "${svx_license}")
install(FILES "${PROJECT_BINARY_DIR}/LICENSE.txt" DESTINATION .)

set(CPACK_PACKAGE_NAME DataMatrixSvx)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_SYSTEM_NAME win32)
set(CPACK_GENERATOR ZIP)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
include(CPack)
