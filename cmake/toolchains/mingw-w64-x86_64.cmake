# SPDX-License-Identifier: Apache-2.0
# Cross build for 64-bit Windows with Debian's MinGW-w64; tests run under 64-bit Wine. The same
# arrangement as the 32-bit build (mingw-w64-i686.cmake): the DLL from a win32-threads tree,
# the test programs, which are hosts and need std::mutex, from a posix-threads one.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(SVX_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# The 64-bit loader itself: /usr/bin/wine prefers the 32-bit one, which cannot start these.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
