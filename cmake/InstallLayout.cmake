# SPDX-License-Identifier: Apache-2.0
# Where an install puts each part, as paths relative to the prefix, so that a moved prefix works.
include(GNUInstallDirs)

foreach(dir BINDIR LIBDIR INCLUDEDIR MANDIR DATAROOTDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        message(FATAL_ERROR "CMAKE_INSTALL_${dir} must be relative to the prefix: the install "
                            "tree is relocatable")
    endif()
endforeach()

if(WIN32)
    # The Windows bundle is what a host developer unpacks: the DLL at its top, beside the text
    # on loading it, and the header under include/.
    set(SVX_INSTALL_PLUGINDIR .)
else()
    # Hosts load the plug-in by path and never link it, so it has a folder of its own rather
    # than a place on the linker's search path.
    set(SVX_INSTALL_PLUGINDIR "${CMAKE_INSTALL_LIBDIR}/datamatrix-svx")
endif()
set(SVX_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/DataMatrixSvx")
set(SVX_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
set(SVX_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/datamatrix-svx")

# The installed plug-in as svxhost finds it from its own folder.
file(RELATIVE_PATH SVX_PLUGIN_FROM_BINDIR "/${CMAKE_INSTALL_BINDIR}"
     "/${SVX_INSTALL_PLUGINDIR}/DataMatrix.svx")
