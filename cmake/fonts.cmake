# The 8x8 bitmap font and the 8x14 font of the text screen compiled in
# from the console fonts of console-data,
# and the stroked font files generated from the Hershey fonts, placed in
# the run directory beside the program with the Hershey acknowledgement.
set(VELKANT_PSF_FONT /usr/share/consolefonts/alt-8x8.psf.gz CACHE FILEPATH "8x8 code page 866 console font")
set(VELKANT_PSF_TEXT_FONT /usr/share/consolefonts/alt-8x14.psf.gz CACHE FILEPATH "8x14 code page 866 console font")
set(VELKANT_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Hershey font files (.jhf)")

add_executable(psf_to_cpp tools/psf_to_cpp.cpp)
target_link_libraries(psf_to_cpp PRIVATE ZLIB::ZLIB)
target_include_directories(psf_to_cpp PRIVATE ${CMAKE_SOURCE_DIR})
add_custom_command(OUTPUT ${VELKANT_GEN_DIR}/bitmap_font_data.cpp
  COMMAND psf_to_cpp ${VELKANT_PSF_FONT} ${VELKANT_GEN_DIR}/bitmap_font_data.cpp
  DEPENDS psf_to_cpp ${VELKANT_PSF_FONT}
  COMMENT "Generating the 8x8 bitmap font")
add_custom_command(OUTPUT ${VELKANT_GEN_DIR}/text_font_data.cpp
  COMMAND psf_to_cpp ${VELKANT_PSF_TEXT_FONT} ${VELKANT_GEN_DIR}/text_font_data.cpp
  DEPENDS psf_to_cpp ${VELKANT_PSF_TEXT_FONT}
  COMMENT "Generating the 8x14 text screen font")
set(VELKANT_GENERATED_SOURCES ${VELKANT_GEN_DIR}/bitmap_font_data.cpp ${VELKANT_GEN_DIR}/text_font_data.cpp)

# The CHR writer is compiled into the generator itself: the library that
# holds it depends on the generated files.
add_executable(hershey_to_chr tools/hershey_to_chr.cpp platform/chr_font.cpp)
target_include_directories(hershey_to_chr PRIVATE ${CMAKE_SOURCE_DIR})

set(VELKANT_FONT_FILES)
foreach(font "Trip.chr:TRIP:rowmant" "Litt.chr:LITT:futural" "Rust.chr:RUST:timesr")
  string(REPLACE ":" ";" parts ${font})
  list(GET parts 0 file)
  list(GET parts 1 name)
  list(GET parts 2 latin)
  add_custom_command(OUTPUT ${VELKANT_RUN_DIR}/${file}
    COMMAND hershey_to_chr ${name} ${VELKANT_HERSHEY_DIR} ${VELKANT_RUN_DIR}/${file}
    DEPENDS hershey_to_chr ${VELKANT_HERSHEY_DIR}/${latin}.jhf ${VELKANT_HERSHEY_DIR}/timesr.jhf
            ${VELKANT_HERSHEY_DIR}/cyrillic.jhf ${VELKANT_HERSHEY_DIR}/cyrilc_1.jhf
    COMMENT "Generating the stroked font ${file}")
  list(APPEND VELKANT_FONT_FILES ${VELKANT_RUN_DIR}/${file})
endforeach()

set(VELKANT_HERSHEY_ACK ${CMAKE_SOURCE_DIR}/assets/fonts/HERSHEY-ACKNOWLEDGEMENT.txt)
add_custom_command(OUTPUT ${VELKANT_RUN_DIR}/HERSHEY-ACKNOWLEDGEMENT.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${VELKANT_HERSHEY_ACK} ${VELKANT_RUN_DIR}/HERSHEY-ACKNOWLEDGEMENT.txt
  DEPENDS ${VELKANT_HERSHEY_ACK}
  COMMENT "Copying the Hershey acknowledgement")

add_custom_target(velkant_run_assets
  DEPENDS ${VELKANT_FONT_FILES} ${VELKANT_RUN_DIR}/HERSHEY-ACKNOWLEDGEMENT.txt)
