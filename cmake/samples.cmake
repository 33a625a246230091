# The sample curves and the configuration file that points the data
# dialogs at them, copied beside the program (make run starts it there).
file(GLOB VELKANT_SAMPLE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/samples/*.DAT
  ${CMAKE_SOURCE_DIR}/assets/samples/*.CSV
  ${CMAKE_SOURCE_DIR}/assets/samples/Velkant.cfg)
set(VELKANT_SAMPLE_FILES)
foreach(sample ${VELKANT_SAMPLE_SOURCES})
  get_filename_component(name ${sample} NAME)
  add_custom_command(OUTPUT ${VELKANT_RUN_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${sample} ${VELKANT_RUN_DIR}/${name}
    DEPENDS ${sample}
    COMMENT "Copying the sample ${name}")
  list(APPEND VELKANT_SAMPLE_FILES ${VELKANT_RUN_DIR}/${name})
endforeach()
add_custom_target(velkant_samples DEPENDS ${VELKANT_SAMPLE_FILES})
add_dependencies(velkant_core velkant_samples)
