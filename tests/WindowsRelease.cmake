# Checks the Windows release that scripts/package-windows.sh lays out, packed twice into folders
# of its own (BUILD/release-check/a and b, a few seconds apart):
# - the two zips are byte-identical; each holds exactly the release files under one top folder
#   Tesuri/, in a fixed order, all with the time of SOURCE_DATE_EPOCH; SHA256SUMS beside it
#   matches; the zip's name and README.txt carry the project's version;
# - the executables hold no path of the build machine, carry no time of the build in their
#   headers, and have the project's version in their version information;
# - each batch file is in code page 932 with CR LF line ends, opens with its title line and
#   "@echo off", declares its directives before REM #e (the drawing and legend batches the line
#   widths, #zw, and no range selection, #h0; the legend its one point, #1; the batches along
#   selected lines the range selection #h1 followed by its prompt #hc, and the point of the side,
#   #1; the batch that writes the per-set batch files #h0) and starts tesuri.exe from its own
#   folder with its run mode (and the option "ends" for the batches whose title says that they
#   close the ends).
# Arguments: SOURCE (the source tree), BUILD (the cross-build folder), VERSION (the project's).
cmake_minimum_required(VERSION 3.20)

# An even second: the zip's times have a resolution of two seconds.
set(epoch 1700000000)
set(check ${BUILD}/release-check)
file(REMOVE_RECURSE ${check})
foreach(run a b)
  if(run STREQUAL "b")
    # Packed again at another time of day: nothing of that time may reach the zip.
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 3)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
                          bash ${SOURCE}/scripts/package-windows.sh ${BUILD} ${check}/${run}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "packaging into ${check}/${run} failed")
  endif()
endforeach()

set(zip_name Tesuri-${VERSION}-win64.zip)
set(zip ${check}/a/${zip_name})
if(NOT EXISTS ${zip})
  message(FATAL_ERROR "no ${zip_name}: the zip's name does not carry the version ${VERSION}")
endif()
file(SHA256 ${check}/a/${zip_name} sum_a)
file(SHA256 ${check}/b/${zip_name} sum_b)
if(NOT sum_a STREQUAL sum_b)
  message(FATAL_ERROR "the same build packed twice gave different zips")
endif()
file(READ ${check}/a/SHA256SUMS sums)
if(NOT sums STREQUAL "${sum_a}  ${zip_name}\n")
  message(FATAL_ERROR "SHA256SUMS does not match the zip:\n${sums}")
endif()

# The entries in their fixed order, each with the time of SOURCE_DATE_EPOCH (UTC).
execute_process(COMMAND unzip -Z -T ${zip} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot list ${zip}")
endif()
execute_process(COMMAND date -u -d @${epoch} +%Y%m%d.%H%M%S OUTPUT_VARIABLE stamp
                OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCHALL "[0-9]+\\.[0-9]+ Tesuri/[^\n]*" rows "${listing}")
set(entries)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^([0-9.]+) (.*)$" "\\1" time "${row}")
  string(REGEX REPLACE "^([0-9.]+) (.*)$" "\\2" name "${row}")
  if(NOT time STREQUAL stamp)
    message(FATAL_ERROR "${name} has the time ${time}, not ${stamp}")
  endif()
  list(APPEND entries ${name})
endforeach()
set(want Tesuri/ Tesuri/README.txt Tesuri/jwc.exe Tesuri/tesuri-2points-ends.bat
    Tesuri/tesuri-2points.bat Tesuri/tesuri-along-ends.bat Tesuri/tesuri-along.bat
    Tesuri/tesuri-legend.bat Tesuri/tesuri-polyline-ends.bat Tesuri/tesuri-polyline.bat
    Tesuri/tesuri-sets.bat Tesuri/tesuri-settings.bat Tesuri/tesuri.exe)
if(NOT entries STREQUAL want)
  message(FATAL_ERROR "the zip holds, in this order,\n  ${entries}\ninstead of\n  ${want}")
endif()

set(dist ${check}/a/dist/Tesuri)
execute_process(COMMAND iconv -f CP932 -t UTF-8 ${dist}/README.txt OUTPUT_VARIABLE readme
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT readme MATCHES "${VERSION}")
  message(FATAL_ERROR "README.txt is not in code page 932 or lacks the version ${VERSION}")
endif()

# The executables, as built and as released: no path of this machine inside (in narrow or wide
# characters), no time of the build in the PE header (none as linked, SOURCE_DATE_EPOCH as
# released), the version in the version information.
function(escape_regex text out)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" escaped "${text}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()
escape_regex("${SOURCE}" source_re)
escape_regex("${BUILD}" build_re)
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
function(little_endian_32 value out)
  math(EXPR v "${value}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" v "${v}")
  string(LENGTH "${v}" n)
  math(EXPR pad "8 - ${n}")
  string(REPEAT "0" ${pad} zeros)
  set(v "${zeros}${v}")
  string(SUBSTRING "${v}" 6 2 b0)
  string(SUBSTRING "${v}" 4 2 b1)
  string(SUBSTRING "${v}" 2 2 b2)
  string(SUBSTRING "${v}" 0 2 b3)
  set(${out} "${b0}${b1}${b2}${b3}" PARENT_SCOPE)
endfunction()
math(EXPR version_ms "(${major} << 16) | ${minor}")
math(EXPR version_ls "${patch} << 16")
little_endian_32(${version_ms} ms_hex)
little_endian_32(${version_ls} ls_hex)
little_endian_32(${epoch} epoch_hex)
foreach(exe ${BUILD}/app/tesuri.exe ${BUILD}/tools/jwc.exe ${dist}/tesuri.exe ${dist}/jwc.exe)
  if(exe MATCHES "^${BUILD}/(app|tools)/")
    set(want_stamp 00000000)
  else()
    set(want_stamp ${epoch_hex})
  endif()
  foreach(encoding UTF-8 UTF-16LE)
    file(STRINGS ${exe} paths ENCODING ${encoding} REGEX "(${source_re}|${build_re})")
    if(paths)
      message(FATAL_ERROR "${exe} holds paths of the build machine: ${paths}")
    endif()
  endforeach()
  # The PE header's TimeDateStamp.
  file(READ ${exe} lfanew OFFSET 60 LIMIT 4 HEX)
  string(SUBSTRING "${lfanew}" 0 2 l0)
  string(SUBSTRING "${lfanew}" 2 2 l1)
  math(EXPR pe "0x${l1}${l0} + 8")
  file(READ ${exe} stamp_hex OFFSET ${pe} LIMIT 4 HEX)
  if(NOT stamp_hex STREQUAL want_stamp)
    message(FATAL_ERROR "${exe} carries the time ${stamp_hex} in its PE header, not ${want_stamp}")
  endif()
  # The version information: the fixed part (signature FEEF04BD, structure 1.0, file version
  # major.minor and patch.0) and the texts FileVersion and ProductVersion.
  file(READ ${exe} hex HEX)
  if(NOT hex MATCHES "bd04effe00000100${ms_hex}${ls_hex}${ms_hex}${ls_hex}")
    message(FATAL_ERROR "${exe}: the version information's fixed part is not ${VERSION}")
  endif()
  file(STRINGS ${exe} texts ENCODING UTF-16LE REGEX "^(FileVersion|ProductVersion|[0-9.]+)$")
  foreach(key FileVersion ProductVersion)
    list(FIND texts ${key} at)
    math(EXPR next "${at} + 1")
    list(LENGTH texts n)
    if(at LESS 0 OR next GREATER_EQUAL n)
      message(FATAL_ERROR "${exe}: no ${key} in the version information (${texts})")
    endif()
    list(GET texts ${next} value)
    if(NOT value STREQUAL VERSION)
      message(FATAL_ERROR "${exe}: ${key} is ${value}, not ${VERSION}")
    endif()
  endforeach()
endforeach()

# The manifest of tesuri.exe names the project's version as its assembly version.
file(STRINGS ${dist}/tesuri.exe identity REGEX "assemblyIdentity type=\"win32\" name=\"Tesuri\\.Tesuri\"")
if(NOT identity MATCHES "version=\"${VERSION}\\.0\"")
  message(FATAL_ERROR "the manifest of tesuri.exe does not name the version ${VERSION}.0: ${identity}")
endif()

# The batch files. name=start line;directives between "@echo off" and REM #e
set(runs "tesuri-2points.bat=\"%~dp0tesuri.exe\" 1=REM #jww,REM #cd,REM #zw,REM #h0"
         "tesuri-polyline.bat=\"%~dp0tesuri.exe\" 2=REM #jww,REM #cd,REM #zw,REM #h0"
         "tesuri-2points-ends.bat=\"%~dp0tesuri.exe\" 1 ends=REM #jww,REM #cd,REM #zw,REM #h0"
         "tesuri-polyline-ends.bat=\"%~dp0tesuri.exe\" 2 ends=REM #jww,REM #cd,REM #zw,REM #h0"
         "tesuri-along.bat=\"%~dp0tesuri.exe\" along=REM #jww,REM #cd,REM #zw,REM #h1,\
REM #hc 基準線にする線（壁の中心線など）を範囲選択してください,\
REM #1 壁を描く側（間隔が＋の側）を指示してください"
         "tesuri-along-ends.bat=\"%~dp0tesuri.exe\" along ends=REM #jww,REM #cd,REM #zw,REM #h1,\
REM #hc 基準線にする線（壁の中心線など）を範囲選択してください,\
REM #1 壁を描く側（間隔が＋の側）を指示してください"
         "tesuri-sets.bat=\"%~dp0tesuri.exe\" sets=REM #jww,REM #cd,REM #h0"
         "tesuri-settings.bat=\"%~dp0tesuri.exe\"=REM #jww,REM #cd"
         "tesuri-legend.bat=\"%~dp0tesuri.exe\" legend=REM #jww,REM #cd,REM #zw,REM #h0,\
REM #1 凡例の左上を指示してください")
foreach(run IN LISTS runs)
  string(REPLACE "=" ";" parts "${run}")
  list(GET parts 0 name)
  list(GET parts 1 command)
  list(GET parts 2 directives)
  string(REPLACE "," ";" directives "${directives}")
  set(bat ${dist}/${name})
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
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  list(GET lines 0 title)
  list(GET lines 1 echo)
  if(NOT title MATCHES "^@REM Tesuri (面取付マルチライン|線セットの凡例|線セットごとの作図バッチファイル)"
     OR NOT echo STREQUAL "@echo off")
    message(FATAL_ERROR "${name}: the first lines are not the title and @echo off:\n${text}")
  endif()
  # A batch that closes the ends says so in the host's list.
  if(name MATCHES "-ends\\.bat$" AND NOT title MATCHES "端を閉じる）$")
    message(FATAL_ERROR "${name}: the title does not say that the ends are closed: ${title}")
  endif()
  list(FIND lines "REM #e" end)
  list(FIND lines "${command}" start)
  list(LENGTH lines count)
  math(EXPR last "${count} - 2")  # the text ends with a line end, so the last entry is empty
  if(end LESS 2 OR NOT start EQUAL last OR start LESS end)
    message(FATAL_ERROR "${name}: REM #e or the start line ${command} missing or misplaced:\n${text}")
  endif()
  foreach(directive IN LISTS directives)
    list(FIND lines "${directive}" at)
    if(at LESS 2 OR at GREATER end)
      message(FATAL_ERROR "${name}: ${directive} missing or after REM #e:\n${text}")
    endif()
  endforeach()
  # The host's range selection comes right before its prompt line.
  list(FIND lines "REM #h1" h1)
  if(NOT h1 EQUAL -1)
    math(EXPR hc "${h1} + 1")
    list(GET lines ${hc} prompt)
    if(NOT prompt MATCHES "^REM #hc ")
      message(FATAL_ERROR "${name}: the line after REM #h1 is not its #hc prompt:\n${text}")
    endif()
  endif()
  if(name STREQUAL "tesuri-settings.bat" AND text MATCHES "REM #(zw|h)")
    message(FATAL_ERROR "${name}: the settings batch asks for no data:\n${text}")
  endif()
  # The host reads a directive only when its "#" stands within the first nine bytes.
  foreach(line IN LISTS lines)
    string(FIND "${line}" "#" hash)
    if(line MATCHES "^REM #" AND hash GREATER 8)
      message(FATAL_ERROR "${name}: the # of '${line}' stands too far right")
    endif()
  endforeach()
endforeach()
message(STATUS "release ${zip_name} (sha256 ${sum_a}): ${entries}")
