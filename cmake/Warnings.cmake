# SPDX-License-Identifier: Apache-2.0
# Project-wide warning flags, applied through the svx_warnings interface target.
add_library(svx_warnings INTERFACE)
target_compile_options(svx_warnings INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow>
    $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra -Wpedantic>)
if(SVX_WERROR)
    target_compile_options(svx_warnings INTERFACE -Werror)
endif()
