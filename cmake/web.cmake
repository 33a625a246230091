# The browser build (emcmake cmake, Debian's emscripten): the same sources
# as the program, with the canvas in place of the SDL window and the
# canvas's PNG encoder in place of libpng. The generated 8x8 font and the
# files of the run directory (stroked fonts, samples, Velkant.cfg, help)
# come from the native build in VELKANT_HOST_BUILD, whose generators are
# programs of the host.
set(VELKANT_HOST_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "native build with the generated files")

file(GLOB_RECURSE VELKANT_SOURCES CONFIGURE_DEPENDS
  platform/*.cpp state/*.cpp numerics/*.cpp shell/*.cpp screen/*.cpp workspace/*.cpp ident/*.cpp
  compare/*.cpp files/*.cpp print/*.cpp)
list(FILTER VELKANT_SOURCES EXCLUDE REGEX "platform/(video_sdl|png_encode)\\.cpp$")
# The least-squares refinement serves the batch tool only.
list(FILTER VELKANT_SOURCES EXCLUDE REGEX "numerics/(model_refinement|refinement_structures|frequency_refinement|exact_step_response)\\.cpp$")
# The single-file build: the loaded units are reached through the table filled directly.
list(FILTER VELKANT_SOURCES EXCLUDE REGEX "/shell/overlay_(table|module)_[a-z_]+\\.cpp$")
list(APPEND VELKANT_SOURCES ${CMAKE_SOURCE_DIR}/shell/overlay_table_single.cpp)

# What the page's file system holds from the start: the run directory's
# files without the programs, and the key scripts the page can play.
set(VELKANT_WEB_ROOT ${CMAKE_BINARY_DIR}/root)
file(GLOB VELKANT_WEB_FILES
  ${VELKANT_HOST_BUILD}/run/*.chr ${VELKANT_HOST_BUILD}/run/*.CHR
  ${VELKANT_HOST_BUILD}/run/*.DAT ${VELKANT_HOST_BUILD}/run/*.dat
  ${VELKANT_HOST_BUILD}/run/*.CSV ${VELKANT_HOST_BUILD}/run/*.csv
  ${VELKANT_HOST_BUILD}/run/*.cfg ${VELKANT_HOST_BUILD}/run/*.CFG
  ${VELKANT_HOST_BUILD}/run/*.hlp ${VELKANT_HOST_BUILD}/run/*.HLP
  ${VELKANT_HOST_BUILD}/run/*.txt)
file(GLOB VELKANT_WEB_SCRIPTS ${CMAKE_SOURCE_DIR}/tests/web/*.keys)
file(REMOVE_RECURSE ${VELKANT_WEB_ROOT})
file(COPY ${VELKANT_WEB_FILES} DESTINATION ${VELKANT_WEB_ROOT}/shipped)
if(VELKANT_WEB_SCRIPTS)
  file(COPY ${VELKANT_WEB_SCRIPTS} DESTINATION ${VELKANT_WEB_ROOT}/scripts)
else()
  file(MAKE_DIRECTORY ${VELKANT_WEB_ROOT}/scripts)
endif()

set(VELKANT_WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)
add_executable(velkant apps/velkant_main.cpp ${VELKANT_SOURCES} ${VELKANT_HOST_BUILD}/gen/bitmap_font_data.cpp
  ${VELKANT_HOST_BUILD}/gen/text_font_data.cpp)
target_include_directories(velkant PRIVATE ${CMAKE_SOURCE_DIR} ${VELKANT_HOST_BUILD}/gen)
set_target_properties(velkant PROPERTIES SUFFIX ".html")
target_link_options(velkant PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web -sMINIFY_HTML=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS']" "-sEXPORTED_FUNCTIONS=['_main','_malloc']"
  --shell-file ${VELKANT_WEB_DIR}/velkant.html
  --pre-js ${VELKANT_WEB_DIR}/velkant_page.js
  --preload-file ${VELKANT_WEB_ROOT}@/)
set_property(TARGET velkant APPEND PROPERTY LINK_DEPENDS
  ${VELKANT_WEB_DIR}/velkant.html ${VELKANT_WEB_DIR}/velkant_page.js ${VELKANT_WEB_FILES} ${VELKANT_WEB_SCRIPTS})

# The print preview: a module of its own (velkant_preview.js and .wasm),
# which the page loads at its first use; it shares no memory with the
# program, so it can draw LPT1.PRN whatever the program is doing.
add_executable(velkant_preview apps/velkant_page_preview.cpp print/escp_page.cpp
  ${VELKANT_HOST_BUILD}/gen/bitmap_font_data.cpp)
target_include_directories(velkant_preview PRIVATE ${CMAKE_SOURCE_DIR} ${VELKANT_HOST_BUILD}/gen)
target_link_options(velkant_preview PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=VelkantPreview -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0
  --no-entry "-sEXPORTED_FUNCTIONS=['_malloc','_free','_velkant_preview_render']")

# Tests of the browser build (make web-test): the number texts under the
# browser's C library, run by Node, and the page in headless Chromium
# against the native program in VELKANT_HOST_BUILD.
enable_testing()
set(VELKANT_GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest sources (Debian googletest)")
add_library(web_gtest STATIC ${VELKANT_GTEST_SOURCE}/src/gtest-all.cc ${VELKANT_GTEST_SOURCE}/src/gtest_main.cc)
target_include_directories(web_gtest PUBLIC ${VELKANT_GTEST_SOURCE}/include PRIVATE ${VELKANT_GTEST_SOURCE})
add_executable(web_numtext_tests tests/unit/numtext_test.cpp platform/numtext.cpp)
target_include_directories(web_numtext_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(web_numtext_tests PRIVATE web_gtest)
target_link_options(web_numtext_tests PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
find_program(VELKANT_NODE node REQUIRED)
add_test(NAME web.numtext COMMAND ${VELKANT_NODE} ${CMAKE_BINARY_DIR}/web_numtext_tests.js)

# Debian's python3-selenium belongs to Debian's python3.
find_program(VELKANT_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME web.page COMMAND ${VELKANT_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tests/web/page_test.py
  ${CMAKE_BINARY_DIR} ${VELKANT_HOST_BUILD}/run/velkant ${VELKANT_HOST_BUILD}/run ${CMAKE_SOURCE_DIR}/tests/web)
set_tests_properties(web.page PROPERTIES TIMEOUT 600 LABELS "e2e;slow")
set_tests_properties(web.numtext PROPERTIES LABELS unit)
