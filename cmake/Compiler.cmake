# g++ 12 destroys a lambda's captures twice inside a co_await expression; older clangs cannot compile <ranges>.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Lanternkeep needs clang 19 or later. Use ./run build, or one of the presets.")
endif()

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)

# One list for every file, because a precompiled header is only valid under the flags it was made with.
# A preset adds its own through CMAKE_CXX_FLAGS. Contraction is off so that a seed plays the same on every processor.
set(COMMON_FLAGS
    -std=c++20 -pthread -fPIE -ffp-contract=off -DGLM_ENABLE_EXPERIMENTAL -DGLM_FORCE_CTOR_INIT
    -Wall -Wextra -Werror -Wsuggest-override -Wfloat-conversion
    -Wno-unused-parameter -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)
add_compile_options(${COMMON_FLAGS})
# File names are relative to the checkout, or a cached object would name the checkout that first compiled it.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -fdebug-compilation-dir=.)
add_link_options(-pthread -fuse-ld=mold LINKER:--as-needed)

# A position-independent program holds an address in every virtual table, type and reflected field, and the loader
# writes each of them as the program starts: over half a million. Packed, their list takes 0.8 MB instead of 12.6, which
# a start no longer reads and which no longer stays in memory (12 MB less at the peak). mold 1.10 packs them but does
# not tell the C library that it must read them so, and the C library then refuses the program: the programs that are
# run for their start and their memory link with the GNU linker; the tests keep the quicker one.
function(pack_relocations target)
    target_link_options(${target} PRIVATE -fuse-ld=bfd LINKER:-z,pack-relative-relocs)
endfunction()

# Paths are hashed relative to the checkout, so a second checkout builds from the first one's cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1 CCACHE_MAXSIZE=20G
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE})
endif()
