# velkant-escp: the preview of a printed stream as a picture of the page.
add_executable(velkant-escp apps/velkant_escp.cpp)
target_link_libraries(velkant-escp PRIVATE velkant_core)
set_target_properties(velkant-escp PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELKANT_RUN_DIR})
