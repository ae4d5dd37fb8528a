# SPDX-License-Identifier: Apache-2.0
# The native build with clang instead of gcc, linked by lld: the layers' link-time-optimised
# objects are LLVM bitcode, which lld reads and ld.bfd does not, and the test programs link
# those layers as well as the plug-in does.
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "")
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld")
endforeach()
