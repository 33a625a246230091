# The program's rooms, one library target each, from the bottom up. A room
# sees the headers of its own folder and of the rooms it is declared to
# use, and nothing else: each room's headers are offered through a
# directory of its own (build/layer-include/ROOM/ROOM, a link to the
# folder), so an include of a room above or beside fails to compile.
#
#   shell                      start-up, main loop and menu, the table's filling
#   compare                    comparison window, statistics menu
#   ident                      methods menu, dialogs, runs of the methods, result panel
#   workspace                  the workspace screens
#   files  print               data file, configuration, help; printing
#   screen                     popups, message box, entry fields, progress window
#   state                      workspace and identification state, language, overlay table
#   platform      numerics     the PC; the computations (standard library and Eigen only)
#
# The numerics see no include path at all but Eigen's: their files name
# each other by bare file name.
#
# Each room has a resident half and, where the overlaid build loads some
# of its units from VELKANT.OVR, a loaded half (cmake/overlay.cmake says
# which files those are); velkant_ROOM archives both.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(VELKANT_LAYER_INCLUDE ${CMAKE_BINARY_DIR}/layer-include)
set(VELKANT_ROOMS)

# velkant_room(ROOM [USES room...] [LIBS library...] [SOURCES file...])
# SOURCES replaces the room's own *.cpp (for rooms that share a folder).
function(velkant_room room)
  cmake_parse_arguments(PARSE_ARGV 1 R "" "FOLDER" "USES;LIBS;SOURCES")
  if(NOT R_FOLDER)
    set(R_FOLDER ${room})
  endif()
  set(view ${VELKANT_LAYER_INCLUDE}/${room})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${R_FOLDER} ${view}/${R_FOLDER} SYMBOLIC)
  add_library(velkant_${room}_api INTERFACE)
  target_include_directories(velkant_${room}_api INTERFACE ${view})
  foreach(used ${R_USES})
    target_link_libraries(velkant_${room}_api INTERFACE velkant_${used}_api)
  endforeach()

  if(R_SOURCES)
    set(sources ${R_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${R_FOLDER}/*.cpp)
  endif()
  list(FILTER sources EXCLUDE REGEX "_browser\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/shell/overlay_(table|module)_[a-z_]+\\.cpp$")
  set(loaded)
  set(resident)
  foreach(source ${sources})
    if(source IN_LIST VELKANT_OVERLAID_SOURCES)
      list(APPEND loaded ${source})
    else()
      list(APPEND resident ${source})
    endif()
  endforeach()
  if(room STREQUAL "platform")
    list(APPEND resident ${VELKANT_GENERATED_SOURCES})
  endif()

  set(halves)
  foreach(half resident loaded)
    if(${half})
      set(target velkant_${room}_${half})
      add_library(${target} OBJECT ${${half}})
      # The outside libraries are the room's own: no room above sees
      # their headers.
      target_link_libraries(${target} PRIVATE ${R_LIBS})
      if(NOT room STREQUAL "numerics")
        target_link_libraries(${target} PRIVATE velkant_${room}_api)
      endif()
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
      add_dependencies(${target} velkant_run_assets)
      list(APPEND halves $<TARGET_OBJECTS:${target}>)
      set_property(GLOBAL APPEND PROPERTY VELKANT_${half}_OBJECTS $<TARGET_OBJECTS:${target}>)
    endif()
  endforeach()
  add_library(velkant_${room} STATIC ${halves})
  target_link_libraries(velkant_${room} PUBLIC velkant_${room}_api)
  foreach(library ${R_LIBS})
    target_link_libraries(velkant_${room} PUBLIC $<LINK_ONLY:${library}>)
  endforeach()
  foreach(used ${R_USES})
    target_link_libraries(velkant_${room} PUBLIC velkant_${used})
  endforeach()
endfunction()

# The least-squares refinement and the exact responses it evaluates: a room
# of their own beside the other numerics, which serves the batch tool and
# the program's regression analysis (in VELKANT.OVR for the overlaid build).
set(VELKANT_REFINEMENT_SOURCES ${CMAKE_SOURCE_DIR}/numerics/model_refinement.cpp
  ${CMAKE_SOURCE_DIR}/numerics/frequency_refinement.cpp ${CMAKE_SOURCE_DIR}/numerics/exact_step_response.cpp
  ${CMAKE_SOURCE_DIR}/numerics/refinement_structures.cpp)
file(GLOB VELKANT_NUMERICS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/numerics/*.cpp)
list(REMOVE_ITEM VELKANT_NUMERICS_SOURCES ${VELKANT_REFINEMENT_SOURCES})

velkant_room(platform LIBS PkgConfig::SDL2 PNG::PNG ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS})
velkant_room(numerics LIBS Eigen3::Eigen SOURCES ${VELKANT_NUMERICS_SOURCES})
velkant_room(state USES platform numerics)
velkant_room(screen USES state)
velkant_room(files USES screen)
velkant_room(print USES screen)
velkant_room(workspace USES files print)
velkant_room(ident USES workspace)
velkant_room(compare USES ident)
velkant_room(shell USES compare)

# The refinement room: objects of its own, which the loaded half and the
# batch tool link.
add_library(velkant_refinement_objects OBJECT ${VELKANT_REFINEMENT_SOURCES})
target_link_libraries(velkant_refinement_objects PRIVATE Eigen3::Eigen)
set_target_properties(velkant_refinement_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_library(velkant_refinement STATIC $<TARGET_OBJECTS:velkant_refinement_objects>)
target_link_libraries(velkant_refinement PUBLIC velkant_numerics)

get_property(VELKANT_RESIDENT_OBJECTS GLOBAL PROPERTY VELKANT_resident_OBJECTS)
get_property(VELKANT_LOADED_OBJECTS GLOBAL PROPERTY VELKANT_loaded_OBJECTS)
