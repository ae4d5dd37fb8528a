# SPDX-License-Identifier: Apache-2.0
# 64-bit IBM Z Linux, big-endian, cross-built with clang and run under qemu-s390x. lld has no
# s390x support, so gold links it, through LLVM's plug-in for the link-time-optimised layers:
# every link names -flto, since a test program of ordinary objects links those layers too.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(SVX_CROSS_TRIPLE s390x-linux-gnu)
set(SVX_CROSS_QEMU qemu-s390x)
set(SVX_CROSS_LINKER gold)
set(SVX_CROSS_LINK_FLAGS -flto)
include(${CMAKE_CURRENT_LIST_DIR}/clang-linux-cross.cmake)
