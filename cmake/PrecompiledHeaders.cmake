# target_precompile_headers puts the checkout's path into the header, which defeats ccache between checkouts. Ours
# are made once per machine, in a cache folder named after everything that they depend on.

if(DEFINED ENV{XDG_CACHE_HOME})
    set(PCH_CACHE $ENV{XDG_CACHE_HOME}/lanternkeep/pch)
else()
    set(PCH_CACHE $ENV{HOME}/.cache/lanternkeep/pch)
endif()

execute_process(
    COMMAND dpkg-query --show clang-19 libc6-dev linux-libc-dev libstdc++-*-dev libfmt-dev libglm-dev libgtest-dev
    OUTPUT_VARIABLE PCH_PACKAGE_VERSIONS ERROR_QUIET)

# Precompiles the given headers as one, and sets `result` to the options that use it.
function(precompile result)
    set(text "")
    foreach(header IN LISTS ARGN)
        file(READ ${header} part)
        string(APPEND text "${part}")
    endforeach()
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    list(APPEND flags ${COMMON_FLAGS})
    string(SHA1 key "${text} ${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_VERSION} ${flags} ${PCH_PACKAGE_VERSIONS}")

    set(folder ${PCH_CACHE}/${key})
    set(pch ${folder}/Precompiled.h.pch)
    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS ${pch})
        message(STATUS "Precompiling ${result}")
        file(WRITE ${folder}/Precompiled.h "${text}")
        file(WRITE ${pch}.sum ${key})
        execute_process(
            COMMAND ${CMAKE_CXX_COMPILER} ${flags} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
                    -x c++-header ${folder}/Precompiled.h -o ${pch}
            WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN} ${pch})
    set(${result} "SHELL:-include-pch \"${pch}\"" PARENT_SCOPE)
endfunction()

precompile(COMMON_PCH ${CMAKE_CURRENT_LIST_DIR}/Precompiled.h)
precompile(TEST_PCH ${CMAKE_CURRENT_LIST_DIR}/Precompiled.h ${CMAKE_CURRENT_LIST_DIR}/PrecompiledTests.h)
