# velkant-ident: the identification methods from the command line; the
# sample curves beside it; the data-file reader under random input.
include(${CMAKE_SOURCE_DIR}/cmake/samples.cmake)

# Its units beside the entry point, for the benchmarks too.
file(GLOB VELKANT_IDENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/apps/velkant_ident/*.cpp)
list(FILTER VELKANT_IDENT_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(velkant_ident_units STATIC ${VELKANT_IDENT_SOURCES})
target_link_libraries(velkant_ident_units PUBLIC velkant_core)
add_executable(velkant-ident ${CMAKE_SOURCE_DIR}/apps/velkant_ident/main.cpp)
target_link_libraries(velkant-ident PRIVATE velkant_ident_units)
set_target_properties(velkant-ident PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELKANT_RUN_DIR})
# The fuzz target replayed by a plain driver: the sample files, then
# mutations of them, for a bounded number of runs and seconds.
# tests/fuzz/corpus holds the inputs a libFuzzer run grew beyond the
# samples, minimised with -merge=1 against them, and the named regressions.
set(VELKANT_FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
add_executable(data_file_fuzz_replay ${VELKANT_FUZZ_DIR}/data_file_fuzz_replay.cpp
  ${VELKANT_FUZZ_DIR}/data_file_fuzz_target.cpp)
target_link_libraries(data_file_fuzz_replay PRIVATE velkant_core)
enable_testing()
add_test(NAME fuzz.data_file_replay
  COMMAND data_file_fuzz_replay --runs 30000 --seconds 20
          ${CMAKE_SOURCE_DIR}/assets/samples ${VELKANT_FUZZ_DIR}/corpus)
set_tests_properties(fuzz.data_file_replay PROPERTIES TIMEOUT 60)

# With clang, the same target under libFuzzer with the address and
# undefined-behaviour sanitizers, run for a bounded time. The first report
# of either ends the run, so that the test fails on it.
find_program(VELKANT_CLANGXX NAMES clang++)
if(VELKANT_CLANGXX)
  set(VELKANT_FUZZER ${CMAKE_BINARY_DIR}/data_file_fuzzer)
  set(VELKANT_FUZZER_SOURCES ${VELKANT_FUZZ_DIR}/data_file_fuzz_target.cpp
    ${CMAKE_SOURCE_DIR}/files/data_file_format.cpp ${CMAKE_SOURCE_DIR}/platform/numtext.cpp
    ${CMAKE_SOURCE_DIR}/platform/heap.cpp)
  add_custom_command(OUTPUT ${VELKANT_FUZZER}
    COMMAND ${VELKANT_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined,float-cast-overflow
            -fno-sanitize-recover=all
            -I${CMAKE_SOURCE_DIR} ${VELKANT_FUZZER_SOURCES} -o ${VELKANT_FUZZER}
    DEPENDS ${VELKANT_FUZZER_SOURCES} ${CMAKE_SOURCE_DIR}/files/data_file_format.h
    COMMENT "Building the libFuzzer target of the data-file reader")
  add_custom_target(data_file_fuzzer ALL DEPENDS ${VELKANT_FUZZER})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-corpus)
  add_test(NAME fuzz.data_file_libfuzzer
    COMMAND ${VELKANT_FUZZER} -max_total_time=20 -seed=1 -max_len=8192
            ${CMAKE_BINARY_DIR}/fuzz-corpus ${CMAKE_SOURCE_DIR}/assets/samples ${VELKANT_FUZZ_DIR}/corpus)
  set_tests_properties(fuzz.data_file_libfuzzer PROPERTIES TIMEOUT 90)
endif()
