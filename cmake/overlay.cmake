# The two halves of the program. The overlaid build keeps the resident
# units in velkant_ovl and loads the others from VELKANT.OVR; resident code
# reaches them only through the table of state/overlay_entries.h.
#
# Loaded on demand: the about screens, the identification parameter
# dialogs, the methods menu and every method with its numerics, the
# configuration file and menu, the comparison window with its curve
# arithmetic, and the data-file load and save.
file(GLOB VELKANT_OVERLAID_SOURCES CONFIGURE_DEPENDS
  ident/*.cpp numerics/*.cpp shell/overlaid_units.cpp shell/about*.cpp shell/credits*.cpp
  compare/command_window*.cpp compare/curve_slots*.cpp compare/curve_arithmetic*.cpp
  files/data_file*.cpp files/file_list*.cpp files/config*.cpp files/two_column*.cpp files/csv*.cpp)
# The result, the model bank and its transfer-function panel stay resident:
# the workspace and the printout draw them.
list(FILTER VELKANT_OVERLAID_SOURCES EXCLUDE REGEX
  "/ident/(model_bank|transfer_function_panel)\\.cpp$")

# The rooms, each a library of its own (cmake/layers.cmake): their
# resident halves make velkant_ovl, their loaded halves VELKANT.OVR.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# What the programs, tools, tests and benchmarks above the rooms compile
# and link with: every room's headers by their folder names.
add_library(velkant_units INTERFACE)
target_include_directories(velkant_units INTERFACE ${CMAKE_SOURCE_DIR} ${VELKANT_GEN_DIR})
target_link_libraries(velkant_units INTERFACE PkgConfig::SDL2 PNG::PNG ZLIB::ZLIB Threads::Threads Eigen3::Eigen ${CMAKE_DL_LIBS})

# The identity of this build: the module refuses to serve a program of
# another build (another build tree, compiler or table layout).
file(READ ${CMAKE_SOURCE_DIR}/state/overlay_entries.h VELKANT_TABLE_TEXT)
string(SHA256 VELKANT_BUILD_ID
  "${VELKANT_TABLE_TEXT}|${CMAKE_BINARY_DIR}|${CMAKE_CXX_COMPILER_ID}|${CMAKE_CXX_COMPILER_VERSION}|${CMAKE_BUILD_TYPE}|${PROJECT_VERSION}")
string(SUBSTRING ${VELKANT_BUILD_ID} 0 32 VELKANT_BUILD_ID)

# Every module is sealed once linked (platform/module_seal.h) with the
# build's identity, and the program records the seal of its own module:
# it loads only a module whose every byte is as this build wrote it.
add_executable(seal_module tools/seal_module.cpp platform/module_seal.cpp)
target_include_directories(seal_module PRIVATE ${CMAKE_SOURCE_DIR})

function(add_velkant_overlaid_build)
  set(seal_source ${VELKANT_GEN_DIR}/built_module_seal.cpp)
  add_executable(velkant_ovl apps/velkant_ovl_main.cpp shell/overlay_table_module.cpp ${seal_source}
    ${VELKANT_RESIDENT_OBJECTS})
  target_link_libraries(velkant_ovl PRIVATE velkant_units)
  target_compile_definitions(velkant_ovl PRIVATE VELKANT_BUILD_ID="${VELKANT_BUILD_ID}")
  # The module binds to the program's own copy of the resident units.
  set_target_properties(velkant_ovl PROPERTIES ENABLE_EXPORTS ON RUNTIME_OUTPUT_DIRECTORY ${VELKANT_RUN_DIR})

  add_library(velkant_ovr MODULE shell/overlay_module_entry.cpp ${VELKANT_LOADED_OBJECTS})
  target_link_libraries(velkant_ovr PRIVATE velkant_units)
  target_compile_definitions(velkant_ovr PRIVATE VELKANT_BUILD_ID="${VELKANT_BUILD_ID}")
  set_target_properties(velkant_ovr PROPERTIES PREFIX "" OUTPUT_NAME VELKANT SUFFIX .OVR
    LIBRARY_OUTPUT_DIRECTORY ${VELKANT_RUN_DIR})
  add_custom_command(TARGET velkant_ovr POST_BUILD COMMAND seal_module $<TARGET_FILE:velkant_ovr> ${VELKANT_BUILD_ID})
  add_custom_command(OUTPUT ${seal_source}
    COMMAND seal_module --source $<TARGET_FILE:velkant_ovr> ${seal_source}
    DEPENDS velkant_ovr seal_module
    COMMENT "Recording the seal of VELKANT.OVR in velkant_ovl")
  add_dependencies(velkant_ovl velkant_ovr)

  # A module of another build, for the start-up tests: sealed with another
  # identity, and telling on the console if any of its code ever runs.
  add_library(velkant_ovr_foreign MODULE shell/overlay_module_entry.cpp tests/support/foreign_module_probe.cpp
    ${VELKANT_LOADED_OBJECTS})
  target_link_libraries(velkant_ovr_foreign PRIVATE velkant_units)
  target_compile_definitions(velkant_ovr_foreign PRIVATE VELKANT_BUILD_ID="another build")
  set_target_properties(velkant_ovr_foreign PROPERTIES PREFIX "" OUTPUT_NAME FOREIGN SUFFIX .OVR
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/overlay-test)
  add_custom_command(TARGET velkant_ovr_foreign POST_BUILD
    COMMAND seal_module $<TARGET_FILE:velkant_ovr_foreign> "another build")
endfunction()
