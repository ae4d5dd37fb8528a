# SPDX-License-Identifier: Apache-2.0
# Link-time optimisation of the plug-in: its layers are separate static libraries, so without it
# every call between them stays a real call. On 32-bit x86 such a call passes its arguments on
# the stack, returns a double through the x87 stack and reloads the PIC base register, and a
# short message's generation is mostly such calls. svx_optimize_across_layers(TARGET) turns it
# on for TARGET where SVX_LTO is on and the build allows it: sanitizer and fuzz builds keep
# their instrumentation per object, and Debug builds stay as written. MinGW's linker takes the
# inline functions of link-time objects and those of ordinary ones (a test program's) for
# duplicates, so a Windows tree with tests keeps ordinary objects: the DLL's own tree has none.
include(CheckIPOSupported)

option(SVX_LTO "Optimise the plug-in's layers together at link time where the build allows" ON)

set(svx_lto_applies OFF)
if(SVX_LTO AND SVX_SANITIZE STREQUAL "" AND NOT SVX_BUILD_FUZZ
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT (WIN32 AND SVX_BUILD_TESTS))
    check_ipo_supported(RESULT svx_lto_applies LANGUAGES CXX)
endif()

function(svx_optimize_across_layers target)
    if(svx_lto_applies)
        set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
    endif()
endfunction()
