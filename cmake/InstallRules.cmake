# SPDX-License-Identifier: Apache-2.0
# What `cmake --install` puts under the prefix: on Linux the header, the plug-in, svxhost and its
# man page, the CMake package DataMatrixSvx and datamatrix-svx.pc; on Windows the bundle.
if(WIN32)
    include(WindowsBundle)
    return()
endif()

install(FILES include/svx/svx_interface.h DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/svx")

# The package's two targets: the header's include directory, and the plug-in as an imported
# module whose $<TARGET_FILE> is the path to load. A module is never linked, so none of the
# plug-in's own link dependencies reach the export.
set_target_properties(svx_interface PROPERTIES EXPORT_NAME interface)
set_target_properties(svx_plugin PROPERTIES EXPORT_NAME plugin)
install(TARGETS svx_interface EXPORT DataMatrixSvxTargets
    INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(TARGETS svx_plugin EXPORT DataMatrixSvxTargets
    LIBRARY DESTINATION "${SVX_INSTALL_PLUGINDIR}")
install(EXPORT DataMatrixSvxTargets NAMESPACE DataMatrixSvx::
    DESTINATION "${SVX_INSTALL_CMAKEDIR}")

include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/DataMatrixSvxConfig.cmake.in
    "${PROJECT_BINARY_DIR}/DataMatrixSvxConfig.cmake"
    INSTALL_DESTINATION "${SVX_INSTALL_CMAKEDIR}"
    PATH_VARS SVX_INSTALL_PLUGINDIR SVX_INSTALL_DOCDIR)
# A host built for one word size cannot load the plug-in of another, so the version file
# also refuses a package of the other word size (it is not ARCH_INDEPENDENT).
write_basic_package_version_file("${PROJECT_BINARY_DIR}/DataMatrixSvxConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)
install(FILES
    "${PROJECT_BINARY_DIR}/DataMatrixSvxConfig.cmake"
    "${PROJECT_BINARY_DIR}/DataMatrixSvxConfigVersion.cmake"
    DESTINATION "${SVX_INSTALL_CMAKEDIR}")

# The .pc file. Under the prefix /usr, a system install, it names its folders absolutely, as
# normalised paths: pkg-config then leaves out the system include folder, and a staged install
# (DESTDIR) describes where the package will live. Under any other prefix it finds the prefix
# from its own folder, so it survives a moved prefix. The choice is made at install time, since
# `cmake --install --prefix` may name another prefix than the configured one.
file(RELATIVE_PATH SVX_PREFIX_FROM_PKGCONFIGDIR "/${SVX_INSTALL_PKGCONFIGDIR}" "/")
string(REGEX REPLACE "/$" "" SVX_PREFIX_FROM_PKGCONFIGDIR "${SVX_PREFIX_FROM_PKGCONFIGDIR}")
set(SVX_PC_PREFIX "@SVX_PC_PREFIX@")
configure_file(cmake/datamatrix-svx.pc.in "${PROJECT_BINARY_DIR}/datamatrix-svx.pc.in" @ONLY)
install(CODE "
    cmake_path(NORMAL_PATH CMAKE_INSTALL_PREFIX OUTPUT_VARIABLE svx_prefix)
    string(REGEX REPLACE \"(.)/$\" \"\\\\1\" svx_prefix \"\${svx_prefix}\")
    if(svx_prefix STREQUAL \"/usr\")
        set(SVX_PC_PREFIX /usr)
    else()
        set(SVX_PC_PREFIX \"\\\${pcfiledir}/${SVX_PREFIX_FROM_PKGCONFIGDIR}\")
    endif()
    configure_file(\"${PROJECT_BINARY_DIR}/datamatrix-svx.pc.in\"
        \"${PROJECT_BINARY_DIR}/datamatrix-svx.pc\" @ONLY)")
install(FILES "${PROJECT_BINARY_DIR}/datamatrix-svx.pc" DESTINATION "${SVX_INSTALL_PKGCONFIGDIR}")

# The licence, where a packager and a host developer look for it.
install(FILES LICENSE DESTINATION "${SVX_INSTALL_DOCDIR}")

if(TARGET svxhost)
    install(TARGETS svxhost RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
if(TARGET svxhost_man_page)
    install(FILES "${SVX_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()
