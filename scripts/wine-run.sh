#!/usr/bin/env bash
# Runs a Windows program under Wine as the Windows tests expect: a Wine prefix of its own (in
# build-windows/ unless WINEPREFIX is set), Japanese locale (ANSI code page 932), no debug chatter.
# Usage: scripts/wine-run.sh PROGRAM.exe [ARGS...]
#
# The program writes into files of a scratch folder, which are passed on once it has ended. A
# program that finds Wine's helper processes (services.exe, plugplay.exe and the rest) down starts
# them, and they inherit its output and keep it open as long as the prefix lives: whoever reads
# our output (CTest, a pipe) would wait for them for ever. The exit status is the program's.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
status=0
wine "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
cat "$scratch/out"
cat "$scratch/err" >&2
exit "$status"
