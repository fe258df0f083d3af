#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each target one after another on one
# core, printing per target the executions, executions per second (of the run's wall time and of
# the CPU time it used), coverage, corpus size and findings. Each input is also read in a piece
# size of its own choosing (1, 2, 3, 7, 64 or 4096 bytes, or whole) and compared with the whole
# read. Installs what it needs (as root, only what is missing).
#
# By default the targets run without sanitizers, several times faster (folder build-fuzz-fast),
# and afterwards every input of the grown corpus is run once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (folder build-fuzz), so that a memory fault of any input that reached
# new code is still found. With --sanitize the fuzzing itself runs under both sanitizers.
#
# Usage: scripts/fuzz.sh [SECONDS] [--runs N] [--targets "exchange settings jwc exchange_disk"]
#                        [--sanitize] [--merge]
#   SECONDS     time per target (default 60); ignored with --runs
#   --runs N    exactly N executions per target instead (the documented run: --runs 10000000)
#   --sanitize  fuzz under AddressSanitizer and UndefinedBehaviorSanitizer
#   --merge     afterwards, add to fuzz/corpus/TARGET the grown inputs that reach code the
#               committed corpus does not (libFuzzer -merge=1), for committing
# Findings go to build-fuzz*/findings-TARGET/; minimise one with
#   build-fuzz/fuzz/fuzz_TARGET -minimize_crash=1 -runs=10000 FILE
# then add it to fuzz/corpus/TARGET/ so that CTest replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=
merge=0
sanitize=0
targets="exchange settings jwc exchange_disk"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --targets) targets=$2; shift 2 ;;
    --merge) merge=1; shift ;;
    --sanitize) sanitize=1; shift ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    *) seconds=$1; shift ;;
  esac
done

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

# build DIR SANITIZE: configures and builds the targets into DIR.
build() {
  cmake -S . -B "$1" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESURI_FUZZ=ON -DSANITIZE="$2" -DTESURI_READ_CHUNK_BYTES= -DTESURI_TESTS=OFF \
    -DTESURI_BENCH=OFF -DTESURI_DIALOG=OFF >/dev/null
  cmake --build "$1" -j"$(nproc)" $(for t in $targets; do echo "--target fuzz_$t"; done)
}
sanitized=build-fuzz
build "$sanitized" ON
if [ "$sanitize" = 1 ]; then fuzzing=$sanitized; else fuzzing=build-fuzz-fast; build "$fuzzing" OFF; fi

# The one target with real files writes them to a scratch folder; in memory they cost no disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# A small quarantine and short allocation stacks: use after free is still found, at a fraction
# of the cost per input.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16:malloc_context_size=5
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -n "$runs" ]; then limit=(-runs="$runs"); else limit=(-max_total_time="$seconds"); fi
found=0
for target in $targets; do
  seeds="fuzz/corpus/$target"
  [ "$target" = exchange_disk ] && seeds=fuzz/corpus/exchange
  work="$fuzzing/corpus-$target"  # the engine's growing corpus; the committed seeds stay as they are
  findings="$fuzzing/findings-$target"
  log="$fuzzing/fuzz-$target.log"
  mkdir -p "$work" "$findings"
  if [ -n "$runs" ]; then amount="$runs executions"; else amount="${seconds}s"; fi
  echo "fuzz: $target, $amount (log $log)"
  start=$(date +%s.%N)
  /usr/bin/env time -f '%U %S' -o "$log.cpu" "$fuzzing/fuzz/fuzz_$target" "${limit[@]}" \
    -timeout=10 -rss_limit_mb=2048 -dict=fuzz/exchange.dict -artifact_prefix="$findings/" \
    -print_final_stats=1 "$work" "$seeds" >"$log" 2>&1 || true
  wall=$(echo "$(date +%s.%N) - $start" | bc)
  cpu=$(tail -1 "$log.cpu" 2>/dev/null | awk '{print $1 + $2}' || echo 0)
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || echo "cov: ? ft: ?")
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1 || echo "corp: ?")
  rate=$(echo "$execs / $wall" | bc)
  cpurate=$( [ "$(echo "$cpu > 0" | bc)" = 1 ] && echo "$execs / $cpu" | bc || echo "?")
  crashes=$(find "$findings" -type f | wc -l)
  echo "fuzz: $target: $execs executions, $rate/s ($cpurate/s of CPU), $cov, $corpus," \
       "$crashes findings"
  if [ "$fuzzing" != "$sanitized" ]; then
    # Every input that reached new code, once more under both sanitizers.
    replay="$sanitized/findings-$target"
    mkdir -p "$replay"
    "$sanitized/fuzz/fuzz_$target" -runs=0 -artifact_prefix="$replay/" "$work" "$seeds" \
      >"$log.replay" 2>&1 || true
    inputs=$(find "$work" "$seeds" -type f | wc -l)
    if grep -q 'ERROR: \|runtime error\|fuzz check failed' "$log.replay"; then
      echo "fuzz: $target: replay of $inputs inputs under the sanitizers FAILED (log $log.replay)"
      crashes=$((crashes + 1))
    else
      echo "fuzz: $target: replay of $inputs inputs under the sanitizers clean"
    fi
  fi
  if [ "$crashes" -gt 0 ]; then
    found=1
    find "$findings" "$sanitized/findings-$target" -type f 2>/dev/null | sed 's/^/fuzz:   /'
  fi
  if [ "$merge" = 1 ] && [ "$target" != exchange_disk ]; then
    before=$(find "$seeds" -type f | wc -l)
    "$fuzzing/fuzz/fuzz_$target" -merge=1 -dict=fuzz/exchange.dict "$seeds" "$work" \
      >"$fuzzing/merge-$target.log" 2>&1
    echo "fuzz: $target: corpus $before -> $(find "$seeds" -type f | wc -l) inputs (merged)"
  fi
done
exit "$found"
