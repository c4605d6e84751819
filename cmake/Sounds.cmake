# content/<key>.sound becomes <build>/sounds/<key>.wav, which the asset store loads under that key.

# The synthesiser links no layer, so that a change to the game renders nothing again. It is optimised in every
# preset, which rules out the precompiled header.
find_sources(synthesiser_sources tools/synthesise)
add_executable(synthesise ${synthesiser_sources} src/Engine/Audio/Wave.cpp)
target_compile_options(synthesise PRIVATE -O2)
target_link_libraries(synthesise PRIVATE yaml fmt)

file(GLOB_RECURSE recipes CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/content content/*.sound)
foreach(recipe IN LISTS recipes)
    string(REGEX REPLACE "\\.sound$" ".wav" wave sounds/${recipe})
    add_custom_command(
        OUTPUT ${wave}
        COMMAND synthesise content/${recipe} ${PROJECT_BINARY_DIR}/${wave}
        DEPENDS synthesise content/${recipe}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Synthesising ${recipe}"
        VERBATIM)
    list(APPEND waves ${wave})
endforeach()
add_custom_target(sounds ALL DEPENDS ${waves})
