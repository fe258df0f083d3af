#!/usr/bin/env bash
# Lays out the Windows release from a cross-build folder: OUT/dist/Tesuri/ (what a drafter
# unpacks), OUT/Tesuri-VERSION-win64.zip (the same folder zipped) and OUT/SHA256SUMS beside it.
# OUT defaults to BUILD; VERSION is the CMake project's.
#
# The zip is reproducible: the same build gives the same bytes. Its entries come in a fixed
# order, all with one time (SOURCE_DATE_EPOCH, else the time of the last commit, else a fixed
# date), fixed permissions and no extra fields of the machine that packed it; the executables'
# headers carry that time too.
# Usage: scripts/package-windows.sh BUILD [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/package-windows.sh BUILD [OUT]}
out=${2:-$build}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
if [ -z "$version" ]; then
  echo "package-windows: no project version in $build/CMakeCache.txt" >&2
  exit 1
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 1704067200)
fi
# strip writes this time, not the current one, into the executables' headers.
export SOURCE_DATE_EPOCH
zip_name=Tesuri-$version-win64.zip

dist=$out/dist
mkdir -p "$out"
rm -rf "$dist" "$out"/Tesuri-*-win64.zip "$out/SHA256SUMS"
mkdir -p "$dist/Tesuri"
# Without the debugging information of the build: the release is the same program, smaller.
for exe in app/tesuri.exe tools/jwc.exe; do
  x86_64-w64-mingw32-strip -o "$dist/Tesuri/$(basename "$exe")" "$build/$exe"
done
# The batch files and the read-me as the build made them: code page 932, CR LF (windows/, whose
# CMakeLists.txt lists them).
cp "$build/windows/README.txt" "$build"/windows/*.bat "$dist/Tesuri/"

# Every entry, in byte order of its name, so that the order never depends on the machine.
entries=(Tesuri/)
while IFS= read -r name; do entries+=("Tesuri/$name"); done \
  < <(cd "$dist/Tesuri" && LC_ALL=C ls -1)
chmod 755 "$dist/Tesuri"
chmod 644 "$dist"/Tesuri/*
touch -h -d "@$SOURCE_DATE_EPOCH" "$dist/Tesuri" "$dist"/Tesuri/*
# The entries named one by one, in this order; -X: no owner, no Unix times of the packing machine.
(cd "$dist" && TZ=UTC zip -q -X "../$zip_name" "${entries[@]}")
(cd "$out" && sha256sum "$zip_name" > SHA256SUMS)
echo "package-windows: $dist/Tesuri, $out/$zip_name and $out/SHA256SUMS"
