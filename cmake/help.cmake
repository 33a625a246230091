# The help file velkant.hlp, generated from its readable UTF-8 source into
# code page 866 with CR LF lines, and checked on the way (line lengths,
# markers, sections), in the run directory beside the program.
add_executable(help_to_hlp tools/help_to_hlp.cpp)
target_include_directories(help_to_hlp PRIVATE ${CMAKE_SOURCE_DIR})

set(VELKANT_HELP_SOURCE ${CMAKE_SOURCE_DIR}/assets/help/velkant-help.txt)
add_custom_command(OUTPUT ${VELKANT_RUN_DIR}/velkant.hlp
  COMMAND help_to_hlp ${VELKANT_HELP_SOURCE} ${VELKANT_RUN_DIR}/velkant.hlp
  DEPENDS help_to_hlp ${VELKANT_HELP_SOURCE}
  COMMENT "Generating the help file velkant.hlp")
add_custom_target(velkant_help DEPENDS ${VELKANT_RUN_DIR}/velkant.hlp)
add_dependencies(velkant_run_assets velkant_help)
