# SPDX-License-Identifier: Apache-2.0
# SVX_SANITIZE=address builds everything with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer (errors fatal); SVX_SANITIZE=thread with ThreadSanitizer.
# SVX_BUILD_FUZZ adds libFuzzer's coverage instrumentation to every object (clang only); the
# fuzz targets themselves link the libFuzzer driver (fuzz/CMakeLists.txt).
#
# float-cast-overflow is named on its own because gcc leaves it out of "undefined": a double
# converted to an integer it does not fit is exactly the fault that pixel sizes invite.
if(SVX_SANITIZE STREQUAL "address")
    set(svxSanitizeFlags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${svxSanitizeFlags} -fno-omit-frame-pointer)
    add_link_options(${svxSanitizeFlags})
elseif(SVX_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT SVX_SANITIZE STREQUAL "")
    message(FATAL_ERROR "SVX_SANITIZE must be empty, address or thread, not '${SVX_SANITIZE}'")
endif()

if(SVX_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "SVX_BUILD_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++-14)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
