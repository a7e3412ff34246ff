# How much debug information the compiler writes: "full" (the build type's own -g), "lines" (-g1:
# files and lines, enough for backtraces and sanitizer reports) or "none". CI builds with less
# (.ci/run): it runs no debugger, and the debug information is a quarter of an optimised build's
# compile time.
set(ULVO_DEBUG_INFO "full" CACHE STRING "Debug information: full, lines or none")
set_property(CACHE ULVO_DEBUG_INFO PROPERTY STRINGS full lines none)
if(NOT ULVO_DEBUG_INFO MATCHES "^(full|lines|none)$")
    message(FATAL_ERROR "ULVO_DEBUG_INFO is full, lines or none, not \"${ULVO_DEBUG_INFO}\"")
endif()
if(NOT ULVO_DEBUG_INFO STREQUAL "full")
    set(level "")
    if(ULVO_DEBUG_INFO STREQUAL "lines")
        set(level "-g1")
    endif()
    foreach(lang C CXX)
        foreach(config DEBUG RELWITHDEBINFO)
            string(REGEX REPLACE "(^| )-g[0-9]*( |$)" "\\1${level}\\2" CMAKE_${lang}_FLAGS_${config}
                                 "${CMAKE_${lang}_FLAGS_${config}}")
        endforeach()
    endforeach()
endif()
