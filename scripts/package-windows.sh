#!/usr/bin/env bash
# Lays out the Windows release from a cross-build folder: BUILD/dist/Tesuri/ (what a drafter
# unpacks) and BUILD/Tesuri-win64.zip (the same folder zipped).
# Usage: scripts/package-windows.sh BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/package-windows.sh BUILD}

dist=$build/dist
rm -rf "$dist" "$build/Tesuri-win64.zip"
mkdir -p "$dist/Tesuri"
# Without the debugging information of the build: the release is the same program, smaller.
for exe in app/tesuri.exe tools/jwc.exe; do
  x86_64-w64-mingw32-strip -o "$dist/Tesuri/$(basename "$exe")" "$build/$exe"
done
# The batch files and the read-me in the ANSI code page of a Japanese Windows with CR LF line ends,
# as the host and cmd.exe read them.
for f in windows/*.bat windows/README.txt; do
  iconv -f UTF-8 -t CP932 "$f" | sed 's/$/\r/' > "$dist/Tesuri/$(basename "$f")"
done
(cd "$dist" && TZ=UTC zip -q -X -r ../Tesuri-win64.zip Tesuri)
echo "package-windows: $dist/Tesuri and $build/Tesuri-win64.zip"
