# A target without sources is left out, and so is any mention of it.

# Sets `result` to every .cpp file below the given folders of the checkout.
function(find_sources result)
    list(TRANSFORM ARGN REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/\\1/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# An object library, because a linker would drop from an archive the types that only content refers to.
function(add_objects name)
    if(ARGN)
        add_library(${name} OBJECT ${ARGN})
        target_compile_options(${name} PRIVATE ${COMMON_PCH})
    endif()
endfunction()

function(add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PCH" "SOURCES;OBJECTS;LIBRARIES")
    if(NOT arg_SOURCES)
        return()
    endif()
    if(NOT arg_PCH)
        set(arg_PCH ${COMMON_PCH})
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_compile_options(${name} PRIVATE ${arg_PCH})
    foreach(objects IN LISTS arg_OBJECTS)
        if(TARGET ${objects})
            target_sources(${name} PRIVATE $<TARGET_OBJECTS:${objects}>)
        endif()
    endforeach()
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} ${THIRD_PARTY_LINK_LIBRARIES})
endfunction()
