# Checks the Windows release that scripts/package-windows.sh lays out: the zip holds exactly the
# release files under one top folder Tesuri/, and each batch file is in code page 932 with CR LF
# line ends, opens with its title line, declares the host and the current folder, ends its
# directives with REM #e and starts tesuri.exe with its run mode.
# Arguments: SOURCE (the source tree), BUILD (the cross-build folder).
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND bash ${SOURCE}/scripts/package-windows.sh ${BUILD} RESULT_VARIABLE rc
                OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packaging failed")
endif()
set(zip ${BUILD}/Tesuri-win64.zip)
execute_process(COMMAND unzip -Z1 ${zip} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot list ${zip}")
endif()
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "^$")
list(SORT entries)
set(want Tesuri/ Tesuri/README.txt Tesuri/jwc.exe Tesuri/tesuri-2points.bat
    Tesuri/tesuri-polyline.bat Tesuri/tesuri-settings.bat Tesuri/tesuri.exe)
if(NOT entries STREQUAL want)
  message(FATAL_ERROR "the zip holds\n  ${entries}\ninstead of\n  ${want}")
endif()

# name: expected start line of the program
set(runs "tesuri-2points.bat=tesuri.exe 1" "tesuri-polyline.bat=tesuri.exe 2"
         "tesuri-settings.bat=tesuri.exe")
foreach(run IN LISTS runs)
  string(REPLACE "=" ";" parts "${run}")
  list(GET parts 0 name)
  list(GET parts 1 command)
  set(bat ${BUILD}/dist/Tesuri/${name})
  file(READ ${bat} hex HEX)
  # Every LF (0a) follows a CR (0d), and the file ends with one.
  string(REGEX MATCHALL "0a" lf "${hex}")
  string(REGEX MATCHALL "0d0a" crlf "${hex}")
  list(LENGTH lf nlf)
  list(LENGTH crlf ncrlf)
  if(NOT nlf EQUAL ncrlf OR NOT hex MATCHES "0d0a$")
    message(FATAL_ERROR "${name}: not every line ends with CR LF")
  endif()
  # Code page 932: it decodes as CP932, and is not UTF-8 (its title holds Japanese text).
  execute_process(COMMAND iconv -f CP932 -t UTF-8 ${bat} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  execute_process(COMMAND iconv -f UTF-8 -t UTF-8 ${bat} OUTPUT_QUIET ERROR_QUIET
                  RESULT_VARIABLE utf8)
  if(NOT rc EQUAL 0 OR utf8 EQUAL 0)
    message(FATAL_ERROR "${name}: not in code page 932")
  endif()
  # (The CR LF line ends were checked on the bytes above.)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  list(GET lines 0 title)
  if(NOT title MATCHES "^@REM Tesuri 面取付マルチライン")
    message(FATAL_ERROR "${name}: the first line is not the title: ${title}")
  endif()
  list(FIND lines "REM #jww" jww)
  list(FIND lines "REM #cd" cd)
  list(FIND lines "REM #e" end)
  list(FIND lines "${command}" start)
  if(NOT jww EQUAL 1 OR NOT cd EQUAL 2 OR end LESS 3 OR start LESS end)
    message(FATAL_ERROR "${name}: directives or start line missing or out of order (${jww} ${cd} ${end} ${start}):\n${text}")
  endif()
  # The host reads a directive only when its "#" stands within the first nine bytes.
  foreach(line IN LISTS lines)
    string(FIND "${line}" "#" hash)
    if(line MATCHES "^REM #" AND hash GREATER 8)
      message(FATAL_ERROR "${name}: the # of '${line}' stands too far right")
    endif()
  endforeach()
endforeach()
message(STATUS "release zip: ${entries}")
