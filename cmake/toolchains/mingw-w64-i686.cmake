# Cross build for 32-bit Windows with Debian's MinGW-w64 (posix-threads variant); tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(SVX_MINGW_TRIPLE i686-w64-mingw32)
# The posix variant: the win32-threads one has no std::mutex or std::thread in GCC 12.
set(CMAKE_C_COMPILER ${SVX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SVX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SVX_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${SVX_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${SVX_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${SVX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE2 arithmetic instead of the x87 default, so that doubles round as in the 64-bit build.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# Executables carry their runtime (libstdc++, libgcc, winpthread) so they run under Wine alone.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
