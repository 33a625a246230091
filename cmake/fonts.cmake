# The 8x8 bitmap font compiled in from the console font of console-data,
# and the stroked font files generated from the Hershey fonts, placed in
# the run directory beside the program.
set(VELKANT_PSF_FONT /usr/share/consolefonts/alt-8x8.psf.gz CACHE FILEPATH "8x8 code page 866 console font")
set(VELKANT_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Hershey font files (.jhf)")

add_executable(psf_to_cpp tools/psf_to_cpp.cpp)
target_link_libraries(psf_to_cpp PRIVATE ZLIB::ZLIB)
add_custom_command(OUTPUT ${VELKANT_GEN_DIR}/bitmap_font_data.cpp
  COMMAND psf_to_cpp ${VELKANT_PSF_FONT} ${VELKANT_GEN_DIR}/bitmap_font_data.cpp
  DEPENDS psf_to_cpp ${VELKANT_PSF_FONT}
  COMMENT "Generating the 8x8 bitmap font")
set(VELKANT_GENERATED_SOURCES ${VELKANT_GEN_DIR}/bitmap_font_data.cpp)

add_custom_target(velkant_run_assets)
