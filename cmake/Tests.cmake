enable_testing()

set(TEST_ENVIRONMENT
    SDL_VIDEODRIVER=offscreen
    ALSOFT_DRIVERS=null
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/DriverLeaks.supp:print_suppressions=0
    UBSAN_OPTIONS=print_stacktrace=1)

find_sources(support_sources tests/Support)
if(support_sources)
    add_library(TestSupport OBJECT ${support_sources})
    target_compile_options(TestSupport PRIVATE ${TEST_PCH})
    target_include_directories(TestSupport PRIVATE tests)
endif()

# Every entry runs in a scratch folder of its own, so that all can run at once and none touches the player's saves.
function(add_isolated_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND;ENVIRONMENT")
    set(scratch ${PROJECT_BINARY_DIR}/scratch/${name})
    file(MAKE_DIRECTORY ${scratch})
    add_test(NAME ${name} COMMAND ${arg_COMMAND} WORKING_DIRECTORY ${scratch})
    set(environment ${TEST_ENVIRONMENT} XDG_DATA_HOME=${scratch}/data ${arg_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 1800)
endfunction()

# A GoogleTest program made of the given folders of tests/. It runs as a few shards: a process per test costs more
# than most tests do.
function(add_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARDS" "FOLDERS;OBJECTS")
    list(TRANSFORM arg_FOLDERS PREPEND tests/)
    find_sources(sources ${arg_FOLDERS})
    if(NOT sources)
        return()
    endif()
    add_program(${name} SOURCES ${sources} OBJECTS ${arg_OBJECTS} TestSupport PCH ${TEST_PCH}
                LIBRARIES gmock_main gmock gtest)
    target_include_directories(${name} PRIVATE tests)
    foreach(shard RANGE 1 ${arg_SHARDS})
        math(EXPR index "${shard} - 1")
        add_isolated_test(${name}.${shard} COMMAND ${name} --gtest_brief=1
                          ENVIRONMENT GTEST_TOTAL_SHARDS=${arg_SHARDS} GTEST_SHARD_INDEX=${index})
    endforeach()
endfunction()

function(add_playtests)
    # A script whose first line is `# size: WxH` plays on a screen of that size.
    file(GLOB scripts CONFIGURE_DEPENDS tests/play/*.play)
    foreach(script IN LISTS scripts)
        cmake_path(GET script STEM name)
        file(STRINGS ${script} first LIMIT_COUNT 1)
        set(size)
        if(first MATCHES "^# size: ([0-9]+x[0-9]+)")
            set(size --size ${CMAKE_MATCH_1})
        endif()
        add_isolated_test(play.${name} COMMAND playtest --experienced ${size} ${script})
    endforeach()
    # Against a backend of their own, on a free port.
    file(GLOB scripts CONFIGURE_DEPENDS tests/play/online/*.play)
    foreach(script IN LISTS scripts)
        cmake_path(GET script STEM name)
        add_isolated_test(play.online.${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/play/online/with-server
                          $<TARGET_FILE:lanternkeep-server> $<TARGET_FILE:playtest> ${script})
        # And with the backend's state in PostgreSQL.
        add_isolated_test(play.online.${name}.postgresql COMMAND ${PROJECT_SOURCE_DIR}/tests/play/online/with-server
                          $<TARGET_FILE:lanternkeep-server> $<TARGET_FILE:playtest> ${script}
                          ENVIRONMENT BACKEND_DATABASE=postgresql)
    endforeach()
    # The online screens that must hold together on every shape of phone, in every language.
    file(GLOB scripts CONFIGURE_DEPENDS tests/play/online/sizes/*.play)
    foreach(script IN LISTS scripts)
        cmake_path(GET script STEM name)
        foreach(size IN ITEMS 540x960 540x1260 720x960)
            foreach(language IN ITEMS en de)
                add_isolated_test(play.online.sizes.${name}.${size}.${language}
                                  COMMAND ${PROJECT_SOURCE_DIR}/tests/play/online/with-server
                                          $<TARGET_FILE:lanternkeep-server> $<TARGET_FILE:playtest> ${script}
                                          --size ${size} --language ${language})
            endforeach()
        endforeach()
    endforeach()
    file(GLOB scripts CONFIGURE_DEPENDS tests/play/new-player/*.play)
    foreach(script IN LISTS scripts)
        cmake_path(GET script STEM name)
        add_isolated_test(play.new-player.${name} COMMAND playtest ${script})
    endforeach()
    # What a new player meets on every shape of phone, in every language.
    file(GLOB scripts CONFIGURE_DEPENDS tests/play/new-player/sizes/*.play)
    foreach(script IN LISTS scripts)
        cmake_path(GET script STEM name)
        foreach(size IN ITEMS 540x960 540x1260 720x960)
            foreach(language IN ITEMS en de)
                add_isolated_test(play.new-player.sizes.${name}.${size}.${language}
                                  COMMAND playtest --size ${size} --language ${language} ${script})
            endforeach()
        endforeach()
    endforeach()
    # The screens that must hold together on every shape of phone, in every language.
    file(GLOB scripts CONFIGURE_DEPENDS tests/play/sizes/*.play)
    foreach(script IN LISTS scripts)
        cmake_path(GET script STEM name)
        foreach(size IN ITEMS 540x960 540x1260 720x960)
            foreach(language IN ITEMS en de)
                add_isolated_test(play.sizes.${name}.${size}.${language}
                                  COMMAND playtest --experienced --size ${size} --language ${language} ${script})
            endforeach()
        endforeach()
    endforeach()
endfunction()

# The game's own main() with a test scene, played in a real window on a virtual display.
function(add_window_test)
    add_program(window-test SOURCES src/App/Main.cpp tests/App/Showcase/Showcase.cpp tests/Window/StartWithShowcase.cpp
                OBJECTS ${ALL_LAYERS})
    target_include_directories(window-test PRIVATE tests)
    add_isolated_test(window COMMAND ${PROJECT_SOURCE_DIR}/tests/Window/click-through $<TARGET_FILE:window-test>)
    add_isolated_test(window.display-lost COMMAND ${PROJECT_SOURCE_DIR}/tests/Window/display-lost $<TARGET_FILE:window-test>)
endfunction()
