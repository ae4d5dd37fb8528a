# SPDX-License-Identifier: Apache-2.0
# 64-bit ARM Linux, cross-built with clang and run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SVX_CROSS_TRIPLE aarch64-linux-gnu)
set(SVX_CROSS_QEMU qemu-aarch64)
set(SVX_CROSS_LINKER lld)
include(${CMAKE_CURRENT_LIST_DIR}/clang-linux-cross.cmake)
