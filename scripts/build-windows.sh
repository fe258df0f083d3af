#!/usr/bin/env bash
# Cross-builds the Windows release with MinGW-w64 (installing, as root, only what is missing) and
# leaves the unpacked release in build-windows/dist/Tesuri/, the same folder zipped in
# build-windows/Tesuri-VERSION-win64.zip and SHA256SUMS beside it. With --test it then runs every
# Windows test under Wine. Wine takes its code page from the locale, so the script adds the
# ja_JP.UTF-8 locale to this machine when it lacks it (a line in /etc/locale.gen, then
# locale-gen): a change to the machine beyond the build folder, said when it is made.
# Usage: scripts/build-windows.sh [--test] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=0
if [ "${1:-}" = "--test" ]; then
  run_tests=1
  shift
fi

packages=(cmake make g++-mingw-w64-x86-64-posix mingw-w64-tools googletest libcli11-dev
          nlohmann-json3-dev python3 wine wine64 locales zip unzip xvfb xdotool x11-utils
          fonts-ipafont-gothic imagemagick bsdutils xclip)
bash scripts/install-missing.sh build-windows "${packages[@]}"
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
# Wine takes its ANSI code page from the locale: ja_JP.UTF-8 gives code page 932.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "build-windows: adding the ja_JP.UTF-8 locale to this machine (/etc/locale.gen, locale-gen)"
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi

build=build-windows
# -O2 without debugging information: quicker to build and link than the default, and GCC 12's
# -O3 warns falsely (-Wrestrict) inside libstdc++'s string code.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DWERROR=ON \
  -DTESURI_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
bash scripts/package-windows.sh "$build"

if [ $run_tests -eq 1 ]; then
  # The first Wine process after a cold start may take minutes (the prefix is made then): start
  # the server and one process before the tests, and end the server afterwards.
  export WINEPREFIX=$PWD/$build/wine
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineserver -k 2>/dev/null || true # one left over from a run that was stopped
  # The first process makes the prefix; the server is waited for until it has ended with all of
  # its helpers, on a busy machine a minute or more. Only then is the server made persistent (one
  # started on a prefix still being made leaves the first window of the dialog test unshown), and
  # a second process starts Wine's helper processes, which then stay for all tests. The helpers
  # inherit the output of the process that starts them: here none, and should a test start them
  # again, scripts/wine-run.sh keeps them off what CTest reads.
  timeout 600 scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 </dev/null
  timeout 600 wineserver -w || true
  # A server that is still running refuses -p, and would end between two tests.
  if ! wineserver -p >/dev/null 2>&1 </dev/null; then
    echo "build-windows: Wine's server did not end after making the prefix" >&2
    exit 1
  fi
  timeout 600 scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 </dev/null
  # A test that hangs under Wine fails after five minutes instead of holding up the run.
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
fi
