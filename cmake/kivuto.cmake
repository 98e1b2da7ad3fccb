# kivuto_library(NAME SOURCES... DEPS ...): one static library per folder.
function(kivuto_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# kivuto_test(NAME SOURCES... DEPS ...): one GoogleTest executable, discovered by CTest.
# NO_LEAK_CHECK: for programs that open and close GL windows many times, where the leak
# checker's scan of the GL driver's thread-local storage can crash at exit (a fault of the
# checker with dlopened drivers, not of the program); address checks stay on.
function(kivuto_test name)
  cmake_parse_arguments(ARG "NO_LEAK_CHECK" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  set(env "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;KIVUTO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_NO_LEAK_CHECK)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
  endif()
  # The environment goes in through `cmake -E env`: a list given to gtest_discover_tests as
  # ENVIRONMENT keeps only its first entry.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# kivuto_bench(NAME SOURCES... DEPS ...): one Google Benchmark program.
function(kivuto_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
