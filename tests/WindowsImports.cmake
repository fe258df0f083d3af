# Checks the Windows executables: every imported DLL is one that every Windows has (so the
# C++ runtime and the thread library are linked in), tesuri.exe is a GUI program with its
# resources (manifest, version information) and jwc.exe a console program.
# Arguments: OBJDUMP, TESURI, JWC.
cmake_minimum_required(VERSION 3.20)
set(system_dlls kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll
    advapi32.dll imm32.dll ole32.dll oleaut32.dll shlwapi.dll uxtheme.dll msvcrt.dll)

function(check_exe exe want_subsystem)
  execute_process(COMMAND ${OBJDUMP} -p ${exe} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${exe}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${headers}")
  if(NOT lines)
    message(FATAL_ERROR "${exe}: no imported DLL found; objdump's output was not understood")
  endif()
  foreach(line IN LISTS lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-crt-")
      message(FATAL_ERROR "${exe} imports ${dll}, which Windows does not ship")
    endif()
    message(STATUS "${exe}: ${dll}")
  endforeach()
  if(NOT headers MATCHES "Subsystem[ \t]+[0-9a-fA-F]+[ \t]+\\(${want_subsystem}\\)")
    message(FATAL_ERROR "${exe} is not a ${want_subsystem} program")
  endif()
endfunction()

check_exe(${TESURI} "Windows GUI")
check_exe(${JWC} "Windows CUI")

# The manifest (common controls 6, per-monitor DPI) and the version information (UTF-16 texts).
file(STRINGS ${TESURI} manifest REGEX "Microsoft.Windows.Common-Controls|PerMonitorV2")
list(LENGTH manifest n)
if(n LESS 2)
  message(FATAL_ERROR "tesuri.exe lacks its manifest: ${manifest}")
endif()
file(STRINGS ${TESURI} version ENCODING UTF-16LE
     REGEX "^(FileDescription|FileVersion|OriginalFilename|tesuri\\.exe)$")
list(LENGTH version n)
if(n LESS 4)
  message(FATAL_ERROR "tesuri.exe lacks its version information: ${version}")
endif()
