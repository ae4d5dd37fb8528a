# Link-time optimisation of the plug-in: its layers are separate static libraries, so without it
# every call between them stays a real call. On 32-bit x86 such a call passes its arguments on
# the stack, returns a double through the x87 stack and reloads the PIC base register, and a
# short message's generation is mostly such calls. svx_optimize_across_layers(TARGET) turns it
# on for TARGET in optimised builds the compiler supports it in; sanitizer and fuzz builds keep
# their instrumentation per object, and Debug builds stay as written.
include(CheckIPOSupported)

set(svx_lto_default OFF)
if(SVX_SANITIZE STREQUAL "" AND NOT SVX_BUILD_FUZZ AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    check_ipo_supported(RESULT svx_ipo_supported OUTPUT svx_ipo_output LANGUAGES CXX)
    set(svx_lto_default ${svx_ipo_supported})
endif()
option(SVX_LTO "Optimise the plug-in's layers together at link time" ${svx_lto_default})

function(svx_optimize_across_layers target)
    if(SVX_LTO)
        set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
    endif()
endfunction()
