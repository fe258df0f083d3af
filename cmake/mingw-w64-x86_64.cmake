# Cross-build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model) and run the
# results under Wine: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESURI_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESURI_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESURI_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TESURI_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${TESURI_MINGW_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${TESURI_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained executables: libstdc++, libgcc and winpthreads linked in, so that only DLLs
# that every Windows has are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and other build-time runs go through Wine, in a prefix of the build folder, with the
# Japanese code page 932 as the ANSI code page.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
