# Helpers shared by every target of the project.

function(scratchpot_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
    # GCC 12's optimiser reports these falsely inside the standard library's string and vector code
    # (at -O2 and above); they stay visible as warnings there but do not fail the optimised build.
    target_compile_options(${target} PRIVATE
        $<$<NOT:$<CONFIG:Debug>>:-Wno-error=restrict -Wno-error=maybe-uninitialized -Wno-error=array-bounds -Wno-error=stringop-overflow>)
endfunction()

# scratchpot_library(name dir... [EXCLUDE file...]): a static library of every .cpp below the
# given folders; a library with no sources yet is an interface library so that dependants link.
function(scratchpot_library name)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/${ex}$")
    endforeach()
    add_library(${name} STATIC ${sources} "${CMAKE_CURRENT_SOURCE_DIR}/cmake/empty.cpp")
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    scratchpot_warnings(${name})
endfunction()

# scratchpot_test(name dir): one GoogleTest program of every .cpp in a folder of tests/.
function(scratchpot_test name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE scratchpot_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
    scratchpot_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "SCRATCHPOT_SOURCE=${PROJECT_SOURCE_DIR};SCRATCHPOT_BUILD=${PROJECT_BINARY_DIR}")
endfunction()
