# velkant-ident: the identification methods from the command line; the
# sample curves beside it.
include(${CMAKE_SOURCE_DIR}/cmake/samples.cmake)

# Its units beside the entry point, for the benchmarks too.
file(GLOB VELKANT_IDENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/apps/velkant_ident/*.cpp)
list(FILTER VELKANT_IDENT_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(velkant_ident_units STATIC ${VELKANT_IDENT_SOURCES})
target_link_libraries(velkant_ident_units PUBLIC velkant_core)
add_executable(velkant-ident ${CMAKE_SOURCE_DIR}/apps/velkant_ident/main.cpp)
target_link_libraries(velkant-ident PRIVATE velkant_ident_units)
set_target_properties(velkant-ident PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELKANT_RUN_DIR})
