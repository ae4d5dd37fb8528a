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
    PATH_VARS SVX_INSTALL_PLUGINDIR)
# A host built for one word size cannot load the plug-in of another, so the version file
# also refuses a package of the other word size (it is not ARCH_INDEPENDENT).
write_basic_package_version_file("${PROJECT_BINARY_DIR}/DataMatrixSvxConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)
install(FILES
    "${PROJECT_BINARY_DIR}/DataMatrixSvxConfig.cmake"
    "${PROJECT_BINARY_DIR}/DataMatrixSvxConfigVersion.cmake"
    DESTINATION "${SVX_INSTALL_CMAKEDIR}")

# The .pc file finds the prefix from its own folder, so it too survives a moved prefix.
file(RELATIVE_PATH SVX_PREFIX_FROM_PKGCONFIGDIR "/${SVX_INSTALL_PKGCONFIGDIR}" "/")
string(REGEX REPLACE "/$" "" SVX_PREFIX_FROM_PKGCONFIGDIR "${SVX_PREFIX_FROM_PKGCONFIGDIR}")
configure_file(cmake/datamatrix-svx.pc.in "${PROJECT_BINARY_DIR}/datamatrix-svx.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/datamatrix-svx.pc" DESTINATION "${SVX_INSTALL_PKGCONFIGDIR}")

if(TARGET svxhost)
    install(TARGETS svxhost RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
if(TARGET svxhost_man_page)
    install(FILES "${SVX_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()
