# SPDX-License-Identifier: Apache-2.0
# What the 32-bit and the 64-bit Windows cross builds share, with Debian's MinGW-w64 compilers
# for SVX_MINGW_TRIPLE; included by mingw-w64-i686.cmake and mingw-w64-x86_64.cmake.
set(CMAKE_SYSTEM_NAME Windows)

# The thread model of the compiler and its runtime. The DLL is built with win32: the posix one
# links winpthreads, which takes a TLS index at its first use and never gives it back, so a host
# that loads and unloads the DLL runs out of indexes. The plug-in starts no threads and takes no
# locks, so it needs nothing that GCC 12's win32 model lacks (std::thread, std::mutex). The test
# programs that load it are hosts and need those (GoogleTest does): the Windows stages build them
# in a second tree with SVX_MINGW_THREADS=posix.
set(SVX_MINGW_THREADS win32 CACHE STRING "Thread model of the MinGW-w64 compiler: win32 or posix")
set(CMAKE_C_COMPILER ${SVX_MINGW_TRIPLE}-gcc-${SVX_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${SVX_MINGW_TRIPLE}-g++-${SVX_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${SVX_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${SVX_MINGW_TRIPLE}-gcc-ar-${SVX_MINGW_THREADS} CACHE FILEPATH "")
set(CMAKE_RANLIB ${SVX_MINGW_TRIPLE}-gcc-ranlib-${SVX_MINGW_THREADS} CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${SVX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Executables carry their runtime (libstdc++, libgcc, winpthread) so they run under Wine alone.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
