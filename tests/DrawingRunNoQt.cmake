# Checks that a drawing run loads no Qt library. Arguments: TESURI (the executable), MODULE (the
# dialog module, may be empty), WORK (a scratch folder, emptied first).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${TESURI}" DESTINATION "${WORK}")
if(MODULE)
  file(COPY "${MODULE}" DESTINATION "${WORK}")
endif()
get_filename_component(exe_name "${TESURI}" NAME)
set(exe "${WORK}/${exe_name}")

execute_process(COMMAND ldd "${exe}" OUTPUT_VARIABLE linked RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT linked MATCHES "libc\\.so")
  message(FATAL_ERROR "ldd could not list the libraries of ${exe}")
endif()
if(linked MATCHES "libQt")
  message(FATAL_ERROR "the executable links Qt:\n${linked}")
endif()

# The loader's trace lists every library the run loads, including those opened at run time.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs "${exe}" 2
                WORKING_DIRECTORY "${WORK}"
                OUTPUT_VARIABLE out ERROR_VARIABLE trace RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the drawing run failed (${rc}):\n${out}")
endif()
if(NOT trace MATCHES "libc\\.so")
  message(FATAL_ERROR "the loader gave no trace")
endif()
if(trace MATCHES "libQt|tesuri_dialog")
  message(FATAL_ERROR "the drawing run loaded Qt or the dialog module")
endif()
if(NOT EXISTS "${WORK}/JWC_TEMP.TXT")
  message(FATAL_ERROR "the drawing run wrote no exchange file")
endif()
