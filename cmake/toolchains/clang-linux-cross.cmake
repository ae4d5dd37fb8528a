# SPDX-License-Identifier: Apache-2.0
# Shared by the Linux cross toolchains: clang for SVX_CROSS_TRIPLE, with Debian's *-cross
# packages for the target's C and C++ libraries (below /usr/${SVX_CROSS_TRIPLE} and
# /usr/lib/gcc-cross), which clang finds by itself. Unlike Debian's cross g++, these packages
# install beside gcc-multilib, so every stage can be installed on one machine. The programs run
# under qemu-user, with the target's dynamic loader and libraries from the same tree.
# Set before including: SVX_CROSS_TRIPLE, SVX_CROSS_QEMU, SVX_CROSS_LINKER (lld or gold) and
# optionally SVX_CROSS_LINK_FLAGS, given to every link.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET ${SVX_CROSS_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${SVX_CROSS_TRIPLE})
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "")
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=${SVX_CROSS_LINKER} ${SVX_CROSS_LINK_FLAGS}")
endforeach()

set(svx_cross_root /usr/${SVX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${svx_cross_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# No build-machine .pc file may stand in for a target library.
set(ENV{PKG_CONFIG_LIBDIR} ${svx_cross_root}/lib/pkgconfig)

set(CMAKE_CROSSCOMPILING_EMULATOR ${SVX_CROSS_QEMU} -L ${svx_cross_root})
