#!/usr/bin/env bash
# The Win32 dialog under Wine on its own X server (Xvfb), driven by keys sent from outside
# (xdotool), checked by its window and by the settings file it leaves:
#   - it opens at the stored place with the layout's client size, and the rows, page and memo
#     sit at the layout's pixels at 96 DPI;
#   - Escape writes nothing; typing a comment, ticking row 1 and Enter write the settings file
#     that the dialog model writes for the same edits (tests/data/dialog_example_ok_edited.dat);
#   - a stored place off every monitor opens on the primary monitor;
#   - at 125 % and 150 % display scaling the client area is scaled from the 96-DPI layout.
# Wine's output goes to a file of the scratch folder, so that its helper processes hold no pipe of
# the caller.
# Usage: tests/WindowsDialog.sh TESURI_EXE DATA_DIR [SCREENSHOT.png]
set -euo pipefail
exe=$1
data=$2
shot=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
# A Wine prefix of its own, made on this test's X server: a Wine desktop started earlier without
# a display would keep every window of the prefix off the screen.
export WINEPREFIX=$work/wine
xvfb=
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "WindowsDialog: $*" >&2
  exit 1
}

set_dpi() {
  "$root/scripts/wine-run.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$1" /f >/dev/null 2>&1
}

# Our own X server, on the first free display number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
timeout 600 "$root/scripts/wine-run.sh" cmd /c exit >/dev/null 2>&1 </dev/null ||
  fail "Wine did not start"

folder="$work/作図 テスト"
mkdir -p "$folder"
cp "$exe" "$folder/tesuri.exe"

# Starts the dialog on a copy of the settings file $1; sets pid and wid.
open_dialog() {
  cp "$1" "$folder/tesuri.dat"
  (cd "$folder" && exec "$root/scripts/wine-run.sh" ./tesuri.exe) >>"$work/wine.log" 2>&1 &
  pid=$!
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name 'Tesuri' | head -1) ||
    fail "no dialog window appeared; Wine said: $(tail -5 "$work/wine.log")"
  xdotool windowfocus --sync "$wid"
  sleep 0.5
}
# Waits until the dialog's process has ended.
wait_closed() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.2; done
  fail "the dialog did not close"
}
geometry() { xdotool getwindowgeometry --shell "$wid" | grep -E "^($1)=" | cut -d= -f2 | paste -sd' '; }
pixel() { convert "$work/window.png" -format "%[pixel:p{$1,$2}]" info:; }
expect_pixel() {
  local got
  got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "pixel ($1, $2) is $got, not $3 ($4)"
}

# ---- 96 DPI: size, places, Escape -------------------------------------------------------------
set_dpi 96
open_dialog "$data/dialog_example.dat"
[ "$(geometry 'WIDTH|HEIGHT')" = "628 373" ] || fail "client size $(geometry 'WIDTH|HEIGHT')"
import -window "$wid" "$work/window.png"
if [ -n "$shot" ]; then cp "$work/window.png" "$shot"; fi
green="srgb(192,220,192)"
white="srgb(255,255,255)"
# Row 1's white frame starts at (8 + 6, 8 + 64) on the money-green page.
expect_pixel 14 72 "$white" "row 1, top left"
expect_pixel 13 72 "$green" "left of row 1"
expect_pixel 14 71 "$green" "above row 1"
expect_pixel 418 72 "$white" "row 1, right end"
expect_pixel 419 72 "$green" "right of row 1"
expect_pixel 14 311 "$white" "row 10, bottom left"
expect_pixel 14 312 "$green" "below row 10"
# The memo's background, and Panel2's green between the buttons.
expect_pixel 433 12 "srgb(187,235,244)" "memo, top left inside its edge"
expect_pixel 95 352 "$green" "between the buttons"
xdotool key Escape
wait_closed
cmp -s "$folder/tesuri.dat" "$data/dialog_example.dat" || fail "Escape changed the settings file"

# ---- Typing and Enter: the same file as the dialog model writes -------------------------------
open_dialog "$data/dialog_example.dat"
# Focus starts on the tab row: Tab to the comment (its text selected), type, Tab to row 1's
# check box and tick it off, Enter.
xdotool key Tab
xdotool type --delay 50 Wine
xdotool key Tab space Return
wait_closed
cmp -s "$folder/tesuri.dat" "$data/dialog_example_ok_edited.dat" ||
  fail "Enter wrote a different settings file"

# ---- A stored place off every monitor ----------------------------------------------------------
sed -e '1s/50\r$/5000\r/' -e '2s/^50\r$/5000\r/' "$data/dialog_example.dat" > "$work/offscreen.dat"
open_dialog "$work/offscreen.dat"
read -r x y <<<"$(geometry 'X|Y')"
[ "$x" -ge 0 ] && [ "$x" -le $((1024 - 628)) ] && [ "$y" -ge 0 ] && [ "$y" -le $((768 - 373)) ] ||
  fail "an off-screen place opened at $x, $y"
xdotool key Escape
wait_closed

# ---- 125 % and 150 % -----------------------------------------------------------------------------
for scale in "120 785 466" "144 942 560"; do
  read -r dpi w h <<<"$scale"
  set_dpi "$dpi"
  open_dialog "$data/dialog_example.dat"
  [ "$(geometry 'WIDTH|HEIGHT')" = "$w $h" ] ||
    fail "at $dpi DPI the client area is $(geometry 'WIDTH|HEIGHT'), not $w x $h"
  xdotool key Escape
  wait_closed
done
echo "WindowsDialog: every check passed"
