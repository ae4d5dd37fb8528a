# Cross build for 64-bit Windows with Debian's MinGW-w64; tests run under 64-bit Wine. The same
# arrangement as the 32-bit build (mingw-w64-i686.cmake): the DLL from a win32-threads tree,
# the test programs, which are hosts and need std::mutex, from a posix-threads one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(SVX_MINGW_THREADS win32 CACHE STRING "Thread model of the MinGW-w64 compiler: win32 or posix")
set(SVX_MINGW_TRIPLE x86_64-w64-mingw32)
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

# The 64-bit loader itself: /usr/bin/wine prefers the 32-bit one, which cannot start these.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
