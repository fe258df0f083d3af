#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# (folder build-fuzz; files read in 3-byte pieces so that every piece boundary is crossed), runs
# each target for SECONDS (default 60) one after another on one core, and prints executions,
# coverage and findings. Installs what it needs (as root, only what is missing).
# Usage: scripts/fuzz.sh [SECONDS]
# Findings go to build-fuzz/findings-TARGET/; minimise one with
#   build-fuzz/fuzz/fuzz_TARGET -minimize_crash=1 -runs=10000 FILE
# then add it to fuzz/corpus/TARGET/ so that CTest replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

packages=(clang libclang-rt-14-dev cmake make pkg-config libexpat1-dev nlohmann-json3-dev
          libcli11-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESURI_FUZZ=ON -DSANITIZE=ON -DTESURI_READ_CHUNK_BYTES=3 -DTESURI_TESTS=OFF \
  -DTESURI_BENCH=OFF -DTESURI_DIALOG=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_exchange fuzz_settings fuzz_jwc

# The targets write their files to a scratch folder; in memory they cost no disk writes.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
found=0
for target in exchange settings jwc; do
  work="$build/corpus-$target"  # the engine's growing corpus; the committed seeds stay as they are
  findings="$build/findings-$target"
  log="$build/fuzz-$target.log"
  mkdir -p "$work" "$findings"
  echo "fuzz: $target for ${seconds}s (log $log)"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=fuzz/exchange.dict -artifact_prefix="$findings/" -print_final_stats=1 \
    "$work" "fuzz/corpus/$target" >"$log" 2>&1 || true
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || echo "cov: ? ft: ?")
  crashes=$(find "$findings" -type f | wc -l)
  echo "fuzz: $target: $runs executions, $cov, $crashes findings"
  if [ "$crashes" -gt 0 ]; then
    found=1
    find "$findings" -type f | sed 's/^/fuzz:   /'
  fi
done
exit "$found"
