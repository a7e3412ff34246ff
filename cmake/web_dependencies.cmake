# The web build's libraries: those scripts/build-web-deps.sh built with emscripten into the prefix
# ULVO_WEB_DEPS, under the same target names as the desktop's Debian packages, so the libraries'
# link lines read the same on both. The desktop-only services (curl, libsecret, PostgreSQL, the
# HTTP server) have no target here: their users are left out of the web build (cmake/web.cmake).
set(ULVO_WEB_DEPS "" CACHE PATH "The prefix scripts/build-web-deps.sh printed")
if(NOT EXISTS "${ULVO_WEB_DEPS}/ready")
    message(FATAL_ERROR "ULVO_WEB_DEPS (${ULVO_WEB_DEPS}) holds no finished build of scripts/build-web-deps.sh")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${ULVO_WEB_DEPS})
# The game and the server catch exceptions (a bad settings file, a refused request): emscripten
# leaves catching out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The coroutine names of <coroutine> come from std::experimental (src/platform/web/include), which
# clang 14 warns it will stop reading.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Standard headers emscripten's libc++ 13 keeps elsewhere (<coroutine>).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/include)
list(PREPEND CMAKE_FIND_ROOT_PATH ${ULVO_WEB_DEPS})

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image 2.6's package asks for libpng whenever PNG is on, although its stb backend, which
# the web build uses, reads PNG itself and links no libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

# ulvo_web_library(TARGET [LIBS file...] [DEFINES d...] [LINK target...])
# An imported target over the prefix's headers and the given static libraries.
function(ulvo_web_library name)
    cmake_parse_arguments(ARG "" "" "LIBS;DEFINES;LINK" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(libs "")
    foreach(lib IN LISTS ARG_LIBS)
        list(APPEND libs ${ULVO_WEB_DEPS}/lib/${lib})
    endforeach()
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${ULVO_WEB_DEPS}/include
        INTERFACE_LINK_LIBRARIES "${libs};${ARG_LINK}"
        INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

ulvo_web_library(PkgConfig::GMP LIBS libgmpxx.a libgmp.a)
ulvo_web_library(nlohmann_json::nlohmann_json)
# fmt as headers only, for every source: some reach it through the others' headers.
add_compile_definitions(FMT_HEADER_ONLY)
ulvo_web_library(fmt::fmt)
ulvo_web_library(CLI11::CLI11)
ulvo_web_library(tomlplusplus::tomlplusplus)
ulvo_web_library(OpenSSL::Crypto LIBS libcrypto.a)
ulvo_web_library(PkgConfig::SQLITE3 LIBS libsqlite3.a)
ulvo_web_library(PkgConfig::SODIUM LIBS libsodium.a)
# The static builds export their targets under -static names; the game links the plain ones.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
        set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
endforeach()
# Linked by libraries whose desktop-only sources the web build leaves out: nothing behind them.
foreach(lib CURL::libcurl PkgConfig::LIBSECRET PkgConfig::HTTPLIB PkgConfig::LIBPQ OpenSSL::SSL Threads::Threads
            Boost::headers)
    add_library(${lib} INTERFACE IMPORTED GLOBAL)
endforeach()
# The game's libraries are linked whole (ulvo_link_whole); CMake names no way to do that for
# emscripten, whose linker takes the same options as GNU ld.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
