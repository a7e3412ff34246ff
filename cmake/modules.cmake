# ulvo_module(NAME DIRS dir... [LINK lib...])
# Builds one static library from every .cpp under the given folders of src/, less the EXCLUDE
# folders or files.
# A module whose folders hold no sources yet is an interface library, so that
# dependents link the same way before and after its first file lands.
function(ulvo_module name)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(dir IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/src/${dir}(/|$)")
    endforeach()
    ulvo_platform_sources(sources)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ulvo_warnings)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_LINK})
    endif()
endfunction()

# ulvo_link_whole(TARGET lib...)
# Links the project's static libraries whole, so that every component type registers itself
# (registration runs from static initialisers the linker would otherwise drop).
function(ulvo_link_whole target)
    foreach(lib IN LISTS ARGN)
        get_target_property(kind ${lib} TYPE)
        if(kind STREQUAL "STATIC_LIBRARY")
            target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
            # The same library may also arrive plainly through another one (ulvo_game brings
            # ulvo_numbers); make every occurrence whole so the two do not conflict.
            set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
        else()
            target_link_libraries(${target} PRIVATE ${lib})
        endif()
    endforeach()
endfunction()

# ulvo_test_suite(NAME DIRS dir... LINK lib...)
# One GoogleTest executable from every .cpp under the given folders of tests/.
function(ulvo_test_suite name)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(dir IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/tests/${dir}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    ulvo_link_whole(${name} ${ARG_LINK})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ulvo_warnings)
    target_compile_definitions(${name} PRIVATE
        ULVO_TEST_ASSETS="${ULVO_SOURCE_ASSETS}"
        ULVO_GENERATED_ASSETS="${ULVO_BUILD_ASSETS}"
        ULVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        ULVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
