# Checks that a dialog run that cannot show its window ends quietly: status 0, nothing on standard
# output or error, no settings file written. Arguments: TESURI (the executable), MODULE (the
# dialog module), WORK (a scratch folder, emptied first), CASE: "unreachable-display" (DISPLAY
# names an X server that is not there; the toolkit must not even be loaded) or "toolkit-fails"
# (the toolkit is told to use a platform it does not have).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${TESURI}" "${MODULE}" DESTINATION "${WORK}")
get_filename_component(exe_name "${TESURI}" NAME)

set(env --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM --unset=DISPLAY)
if(CASE STREQUAL "unreachable-display")
  # The first display number from 99 on that no local X server has claimed.
  set(n 99)
  while(EXISTS "/tmp/.X11-unix/X${n}" OR EXISTS "/tmp/.X${n}-lock")
    math(EXPR n "${n} + 1")
  endwhile()
  list(APPEND env DISPLAY=:${n} LD_DEBUG=libs LD_DEBUG_OUTPUT=${WORK}/loader)
elseif(CASE STREQUAL "toolkit-fails")
  list(APPEND env QT_QPA_PLATFORM=no-such-platform)
else()
  message(FATAL_ERROR "unknown CASE ${CASE}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} "${WORK}/${exe_name}"
                WORKING_DIRECTORY "${WORK}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "the dialog run did not end quietly (${rc}):\n${out}\n${err}")
endif()
if(EXISTS "${WORK}/${exe_name}.dat")
  message(FATAL_ERROR "the dialog run wrote a settings file")
endif()
if(CASE STREQUAL "unreachable-display")
  file(GLOB traces "${WORK}/loader*")
  if(NOT traces)
    message(FATAL_ERROR "the loader gave no trace")
  endif()
  foreach(trace IN LISTS traces)
    file(READ "${trace}" loaded)
    if(loaded MATCHES "libQt|tesuri_dialog")
      message(FATAL_ERROR "the toolkit was loaded for a display that is not there")
    endif()
  endforeach()
endif()
