#!/usr/bin/env bash
# Runs a Windows program under Wine as the Windows tests expect: a Wine prefix of its own (in
# build-windows/ unless WINEPREFIX is set), Japanese locale (ANSI code page 932), no debug chatter.
# Usage: scripts/wine-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
exec wine "$@"
