#!/usr/bin/env bash
# The Win32 dialog under Wine on its own X server (Xvfb), driven by keys sent from outside
# (xdotool), checked by its window and by the settings file it leaves:
#   - it opens at the stored place with the layout's client size, and the rows, page and memo
#     sit at the layout's pixels at 96 DPI;
#   - Escape writes nothing; typing a comment, ticking row 1 and Enter write the settings file
#     that the dialog model writes for the same edits (tests/data/dialog_example_ok_edited.dat);
#   - Ctrl+Tab and Ctrl+Shift+Tab move to the next and previous set, wrapping around;
#   - a comment pasted with line breaks is saved as one line, and the file keeps its 1423 lines;
#   - full-width numbers pasted into distance, chamfer and width boxes are saved as the numbers they
#     show, and each box shows that number (-12.5 for －１２．５) once the cursor leaves it; the
#     width box, after its list opened and closed, saves the text it shows;
#   - OK on a box whose text is no number shows a message box that names the set, row, column and
#     text, keeps the dialog open and the file as it was, and puts the cursor into that box;
#   - OK on a settings file that cannot be written (read-only, a folder of that name, a full disk)
#     shows a message box that names the file and the reason, keeps the dialog open and the file
#     as it was; OK once it is mended saves, Escape closes without saving;
#   - a stored place off every monitor opens on the primary monitor, centred at its scale;
#   - a drawing run that draws nothing, a copied batch file with a set number that names no set
#     run by "cmd /c", opens no window and answers with the host's error line; a drawing run
#     without an exchange file shows a message box that says why, Enter closes it and the run
#     ends with status 0; a drawing run that draws opens no window;
#   - at 125 % and 150 % display scaling the client area is scaled from the 96-DPI layout.
# The window's own test (LineSetWindowWin32_test.exe) runs first, at 96 DPI; a probe
# (WindowTexts.exe) reads the message box and the text a width box shows. Both are found in the
# build's tests/ folder beside the executable's app/ folder, unless WINDOW_TEST_EXE and
# WINDOW_TEXTS_EXE name them; the release's batch files in its windows/ folder, unless
# RELEASE_TEXTS_DIR names it. Wine's output goes to a file of the scratch folder, so that its
# helper processes hold no pipe of the caller.
# Usage: tests/WindowsDialog.sh TESURI_EXE DATA_DIR [SCREENSHOT.png]
set -euo pipefail
exe=$1
data=$2
shot=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
window_test=${WINDOW_TEST_EXE:-$(dirname "$exe")/../tests/LineSetWindowWin32_test.exe}
window_texts=${WINDOW_TEXTS_EXE:-$(dirname "$exe")/../tests/WindowTexts.exe}
batches=${RELEASE_TEXTS_DIR:-$(dirname "$exe")/../windows}
work=$(mktemp -d)
# A Wine prefix of its own, made on this test's X server: a Wine desktop started earlier without
# a display would keep every window of the prefix off the screen.
export WINEPREFIX=$work/wine
xvfb=
disk=
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$disk" ]; then umount "$disk" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "WindowsDialog: $*" >&2
  exit 1
}
[ -f "$window_test" ] && [ -f "$window_texts" ] ||
  fail "build LineSetWindowWin32_test.exe and WindowTexts.exe first ($window_test, $window_texts)"
[ -f "$batches/tesuri-polyline.bat" ] || fail "build the release's batch files first ($batches)"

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

# Starts the dialog on a copy of the settings file $1 (none when empty) in the folder $2 (default:
# $folder); sets pid and wid.
open_dialog() {
  local dir=${2:-$folder}
  if [ -n "$1" ]; then cp "$1" "$dir/tesuri.dat"; fi
  (cd "$dir" && exec "$root/scripts/wine-run.sh" ./tesuri.exe) >>"$work/wine.log" 2>&1 &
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
# Line $1 of the settings file in folder $2 (default: $folder), without its CR.
dat_line() { sed -n "${1}p" "${2:-$folder}/tesuri.dat" | tr -d '\r'; }
# Line of the comment of set $1 in the settings file.
comment_line() { echo $((4 + 71 * ($1 - 1))); }
# Puts text (printf format $1) on the clipboard. xclip stays in the background to serve it: its
# output goes nowhere, so that it holds no pipe of ours open.
clip() { printf "$1" | xclip -selection clipboard -i >/dev/null 2>&1; }
# Waits for a window titled like the dialog besides it (a message box); sets box.
wait_box() {
  box=
  for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name 'Tesuri' 2>/dev/null | grep -vx "$wid" | head -1) || true
    [ -n "$box" ] && return 0
    sleep 0.2
  done
  fail "no message box appeared"
}
# The texts of the message box, as the probe reads them, without CRs.
box_text() {
  timeout 60 "$root/scripts/wine-run.sh" "$window_texts" 'Tesuri－面取付マルチライン' 2>/dev/null |
    tr -d '\r'
}
# The text that the control of id $1 in the dialog shows, without CRs.
control_text() {
  timeout 60 "$root/scripts/wine-run.sh" "$window_texts" 'Tesuri－面取付マルチライン' "$1" \
    2>/dev/null | tr -d '\r' | sed -n 1p
}
# Control id of row $1's column $2 (0 check box ... 6 width), as Win32.h numbers them.
row_control() { echo $((1000 + 10 * $1 + $2)); }
# Waits until control $1 shows the text $2: a paste is served by xclip in the background, so on a
# busy machine the next clipboard text could otherwise be the one that arrives.
wait_control_text() {
  for _ in $(seq 50); do
    [ "$(control_text "$1")" = "$2" ] && return 0
    sleep 0.2
  done
  fail "control $1 shows '$(control_text "$1")', not '$2'"
}
# Line of field line $2 (1..70) of set $1 in the settings file.
field_line() { echo $((4 + 71 * ($1 - 1) + $2)); }
# Windows' name of the settings file in the Unix folder $1, as the dialog shows it.
windows_dat() { printf 'Z:%s\\tesuri.dat' "${1//\//\\}"; }
# The message of a failed save of the settings file in folder $1 for the reason $2.
failure_message() {
  printf '設定を保存できませんでした。\nファイル：%s\n理由：%s\n' "$(windows_dat "$1")" "$2"
  printf '設定ファイルは元のままです。原因を取り除いてからもう一度「ＯＫ」を押すか、'
  printf '「キャンセル」で編集を破棄してください。\n'
}
# Presses OK (Enter in the comment) on a settings file that cannot be written in folder $1, and
# checks the message box for reason $2, that the dialog stays open and the file is as it was;
# the box is closed again.
expect_failed_save() {
  local before
  before=$(ls -l --time-style=full-iso "$1" | md5sum)
  xdotool key Tab
  xdotool type --delay 50 kept
  xdotool key Return
  wait_box
  local text want
  text=$(box_text)
  want=$(failure_message "$1" "$2")
  [[ "$text" == *"$want"* ]] || fail "the message box said: $text; expected: $want"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the dialog closed after a failed save"
  xdotool search --onlyvisible --name 'Tesuri' | grep -qx "$wid" || fail "the dialog is gone"
  [ "$(ls -l --time-style=full-iso "$1" | md5sum)" = "$before" ] ||
    fail "a failed save changed the folder"
  xdotool windowfocus --sync "$wid"
}
geometry() { xdotool getwindowgeometry --shell "$wid" | grep -E "^($1)=" | cut -d= -f2 | paste -sd' '; }
pixel() { convert "$work/window.png" -format "%[pixel:p{$1,$2}]" info:; }
expect_pixel() {
  local got
  got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "pixel ($1, $2) is $got, not $3 ($4)"
}

# ---- The window's own test, inside its process ------------------------------------------------
set_dpi 96
timeout 300 "$root/scripts/wine-run.sh" "$window_test" >"$work/window_test.log" 2>&1 ||
  fail "the window's test failed: $(grep -a -B2 -A6 Failure "$work/window_test.log" | head -60)"
grep -q '^\[  PASSED  \] 5 tests' "$work/window_test.log" ||
  fail "the window's test did not run all of its tests: $(tail -20 "$work/window_test.log")"

# ---- 96 DPI: size, places, Escape -------------------------------------------------------------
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

# ---- Ctrl+Tab and Ctrl+Shift+Tab, wrapping ----------------------------------------------------
open_dialog "$data/dialog_example.dat"
# From tab ① two sets on, then the comment of set 3.
xdotool key ctrl+Tab ctrl+Tab Tab
xdotool type --delay 50 third
xdotool key Return
wait_closed
[ "$(dat_line 3)" = 3 ] || fail "Ctrl+Tab twice selected set $(dat_line 3), not 3"
[ "$(dat_line "$(comment_line 3)")" = third ] || fail "the comment did not go to set 3"
open_dialog "$data/dialog_example.dat"
xdotool key ctrl+shift+Tab Return
wait_closed
[ "$(dat_line 3)" = 20 ] || fail "Ctrl+Shift+Tab on set 1 selected set $(dat_line 3), not 20"

# ---- A comment pasted with line breaks ---------------------------------------------------------
open_dialog "$data/dialog_example.dat"
# A single-line box keeps a lone CR; Wine's box drops what follows the first LF.
clip '外周\r手摺\r\n笠木'
xdotool key Tab ctrl+v Return
wait_closed
[ "$(wc -l <"$folder/tesuri.dat")" = 1423 ] ||
  fail "a pasted comment left $(wc -l <"$folder/tesuri.dat") lines, not 1423"
pasted=$(dat_line "$(comment_line 1)")
[ "$pasted" = "外周 手摺" ] || [ "$pasted" = "外周 手摺 笠木" ] ||
  fail "the pasted comment was saved as '$pasted'"

# ---- Full-width numbers pasted ----------------------------------------------------------------
open_dialog "$data/dialog_example.dat"
# From the tab row: the comment, row 1's check box, its distance (text selected on the way in).
xdotool key Tab Tab Tab
clip '１５０'
xdotool key ctrl+v
wait_control_text "$(row_control 1 1)" '１５０'
xdotool key Tab
# Once the cursor has left a box, it shows the number as it is saved.
wait_control_text "$(row_control 1 1)" 150
clip '　－１２．５'
xdotool key ctrl+v
wait_control_text "$(row_control 1 2)" '　－１２．５'
# On through the paper flag and the two lists to the width box.
xdotool key Tab
wait_control_text "$(row_control 1 2)" -12.5
xdotool key Tab Tab Tab
clip '０５０'
xdotool key ctrl+v
wait_control_text "$(row_control 1 6)" '０５０'
# On through row 2's check box to its distance.
xdotool key Tab
wait_control_text "$(row_control 1 6)" 50
xdotool key Tab
clip '－１２．５'
xdotool key ctrl+v
wait_control_text "$(row_control 2 1)" '－１２．５'
xdotool key Tab
wait_control_text "$(row_control 2 1)" -12.5
xdotool key Return
wait_closed
[ "$(dat_line "$(field_line 1 11)")" = 150 ] ||
  fail "a full-width distance was saved as '$(dat_line "$(field_line 1 11)")', not 150"
[ "$(dat_line "$(field_line 1 21)")" = -12.5 ] ||
  fail "a full-width chamfer was saved as '$(dat_line "$(field_line 1 21)")', not -12.5"
[ "$(dat_line "$(field_line 1 61)")" = 50 ] ||
  fail "a full-width width was saved as '$(dat_line "$(field_line 1 61)")', not 50"
[ "$(dat_line "$(field_line 1 12)")" = -12.5 ] ||
  fail "a full-width distance in row 2 was saved as '$(dat_line "$(field_line 1 12)")', not -12.5"

# ---- The width box saves what it shows after its list opened and closed ------------------------
# Typing 5 and opening the list showed its nearest entry, 50, while 5 was saved.
for close in F4 Escape alt+Up; do
  open_dialog "$data/dialog_example.dat"
  # From the tab row through the comment and row 1 to its width box, then 5 and the list.
  xdotool key Tab Tab Tab Tab Tab Tab Tab Tab
  xdotool type --delay 50 5
  xdotool key F4
  sleep 0.5
  xdotool key "$close"
  sleep 0.5
  shown=$(control_text "$(row_control 1 6)")
  [ -n "$shown" ] || fail "the width box's text could not be read"
  xdotool key Return
  wait_closed
  [ "$(dat_line "$(field_line 1 61)")" = "$shown" ] ||
    fail "after the list closed by $close the width box showed '$shown' and saved" \
      "'$(dat_line "$(field_line 1 61)")'"
done

# ---- A box whose text is no number ------------------------------------------------------------
number_hint='数字で入力してください（全角でもかまいません。例：150、-15、12.5）。'
# On the shown set: the message, the dialog open, the file as it was; the cursor in that box.
open_dialog "$data/dialog_example.dat"
xdotool key Tab Tab Tab
xdotool type --delay 50 abc
xdotool key Return
wait_box
text=$(box_text)
want=$(printf '線セット①の1行目の「間隔」に入力された「abc」は数値として読めません。\n%s' "$number_hint")
[[ "$text" == *"$want"* ]] || fail "the message box said: $text; expected: $want"
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the dialog closed on a distance that is no number"
cmp -s "$folder/tesuri.dat" "$data/dialog_example.dat" || fail "a refused OK changed the file"
xdotool windowfocus --sync "$wid"
# The typed text is selected in the box, so typing replaces it.
xdotool type --delay 50 12
xdotool key Return
wait_closed
[ "$(dat_line "$(field_line 1 11)")" = 12 ] ||
  fail "the mended distance was saved as '$(dat_line "$(field_line 1 11)")', not 12"
# On another set: its tab is shown again, and the message says which set draws.
open_dialog "$data/dialog_example.dat"
xdotool key Tab Tab Tab Tab
xdotool type --delay 50 1,500
xdotool key ctrl+Tab Return
wait_box
text=$(box_text)
want=$(printf '線セット①の1行目の「面取量」に入力された「1,500」は数値として読めません。\n%s\n%s%s' \
  "$number_hint" '作図に使われるのは、ＯＫを押したときに表示している線セットです。直したら、' \
  '線セット②のタブに戻ってからＯＫを押してください。')
[[ "$text" == *"$want"* ]] || fail "the message box said: $text; expected: $want"
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the dialog closed on a chamfer that is no number"
xdotool windowfocus --sync "$wid"
xdotool type --delay 50 7
xdotool key Return
wait_closed
[ "$(dat_line 3)" = 1 ] || fail "the set shown after the message was not saved as the selected one"
[ "$(dat_line "$(field_line 1 21)")" = 7 ] ||
  fail "the mended chamfer was saved as '$(dat_line "$(field_line 1 21)")', not 7"

# ---- A save that fails --------------------------------------------------------------------------
# A read-only file: the message, then OK again once it is writable.
cp "$data/dialog_example.dat" "$folder/tesuri.dat"
chmod 444 "$folder/tesuri.dat"
open_dialog ""
expect_failed_save "$folder" 'ファイルかフォルダーが読み取り専用か、書き込みが許可されていません。'
cmp -s "$folder/tesuri.dat" "$data/dialog_example.dat" || fail "the read-only file was changed"
chmod 644 "$folder/tesuri.dat"
xdotool key Return
wait_closed
[ "$(dat_line "$(comment_line 1)")" = kept ] || fail "OK after the mend did not save the edit"
# A folder of that name: the message, then Escape closes without saving.
rm -f "$folder/tesuri.dat"
mkdir "$folder/tesuri.dat"
open_dialog ""
expect_failed_save "$folder" '同じ名前のフォルダーなど、ファイルでないものがあります。'
xdotool key Escape
wait_closed
[ -d "$folder/tesuri.dat" ] && [ -z "$(ls -A "$folder/tesuri.dat")" ] ||
  fail "the folder of the settings file's name was changed"
rmdir "$folder/tesuri.dat"
# A full disk (a small file system of its own; needs root).
disk="$work/満杯 ディスク"
mkdir -p "$disk"
size=$(( $(stat -c %s "$exe") + 256 * 1024 ))
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o "size=$size" tmpfs "$disk" 2>/dev/null; then
  cp "$exe" "$disk/tesuri.exe"
  cp "$data/dialog_example.dat" "$disk/tesuri.dat"
  dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
  open_dialog "" "$disk"
  expect_failed_save "$disk" 'ディスクの空き容量が足りません。'
  cmp -s "$disk/tesuri.dat" "$data/dialog_example.dat" || fail "the full disk's file was changed"
  rm "$disk/filler"
  xdotool key Return
  wait_closed
  [ "$(dat_line "$(comment_line 1)" "$disk")" = kept ] || fail "OK after freeing room did not save"
  umount "$disk" && disk=
else
  echo "WindowsDialog: the full disk is skipped: it needs root and a tmpfs mount" >&2
  disk=
fi

# ---- A stored place off every monitor ----------------------------------------------------------
sed -e '1s/50\r$/5000\r/' -e '2s/^50\r$/5000\r/' "$data/dialog_example.dat" > "$work/offscreen.dat"
open_dialog "$work/offscreen.dat"
read -r x y <<<"$(geometry 'X|Y')"
[ "$x" -ge 0 ] && [ "$x" -le $((1024 - 628)) ] && [ "$y" -ge 0 ] && [ "$y" -le $((768 - 373)) ] ||
  fail "an off-screen place opened at $x, $y"
xdotool key Escape
wait_closed

# ---- A drawing run that draws nothing says why; one that draws opens no window -----------------
caption='^Tesuri－面取付マルチライン$'
mkdir -p "$work/elsewhere"
# Runs the batch file $1 of the folder as the host does, by "cmd /c" from another folder; sets pid.
run_batch() {
  local batch
  batch=$(printf 'Z:%s' "${folder//\//\\}\\$1")
  (cd "$work/elsewhere" && exec "$root/scripts/wine-run.sh" cmd /c "$batch") \
    </dev/null >>"$work/wine.log" 2>&1 &
  pid=$!
}
# Waits for the message box of the run; sets box. Fails when the run ends without one.
wait_run_box() {
  box=
  for _ in $(seq 150); do
    box=$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -1) || true
    [ -n "$box" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the run ended without a message box"
    sleep 0.2
  done
  fail "no message box appeared"
}
# Waits until the run has ended; sets status to its exit status (that of cmd, which is tesuri's).
wait_run() {
  for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && fail "the run did not end"
  status=0
  wait "$pid" || status=$?
}
cp "$data/widths_tesuri.dat" "$folder/tesuri.dat"
cp "$data/widths_host_header.txt" "$folder/JWC_TEMP.TXT"
# Fails when a window of the run shows before it ends; sets status.
run_without_window() {
  for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    if xdotool search --onlyvisible --name "$caption" >/dev/null 2>&1; then
      fail "$1 opened a window"
    fi
    sleep 0.1
  done
  wait_run
}
# The released polyline batch, copied for a wall type with a set number that names no set: the
# reply is the host's error line alone, which the host shows in its own window; no box opens.
sed 's/^\("%~dp0tesuri\.exe" 2\)\r$/\1 21\r/' "$batches/tesuri-polyline.bat" >"$folder/外壁 21.bat"
grep -q '"%~dp0tesuri.exe" 2 21' "$folder/外壁 21.bat" || fail "the copied batch has no set number"
run_batch "外壁 21.bat"
run_without_window "a drawing run that draws nothing"
[ "$status" = 0 ] || fail "the run that drew nothing ended with status $status"
printf '%s\r\n' 'heTesuri：線セットの番号「21」はありません。最後の行の 1 か 2 の後に、半角の空白と 1～20 の番号を書いてください。' |
  iconv -f UTF-8 -t CP932 >"$work/no_set_reply.txt"
cmp -s "$folder/JWC_TEMP.TXT" "$work/no_set_reply.txt" ||
  fail "the run that drew nothing replied: $(od -c "$folder/JWC_TEMP.TXT" | head -5)"
cmp -s "$folder/tesuri.dat" "$data/widths_tesuri.dat" || fail "the run changed the settings file"
# Without JWC_TEMP.TXT no host waits for a reply in this folder (the batch file was run outside
# the host, or the host wrote its file elsewhere): a message box says why.
rm -f "$folder/JWC_TEMP.TXT"
cp "$batches/tesuri-polyline.bat" "$folder/"
run_batch tesuri-polyline.bat
wait_run_box
text=$(box_text)
want=$(printf '%s\n' '何も描いていません。' \
  'Jw_cad の交換ファイル JWC_TEMP.TXT が、tesuri.exe と同じフォルダーに見つからないか、読めませんでした。')
[[ "$text" == *"$want"* ]] || fail "the message box said: $text; expected: $want"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_run
[ "$status" = 0 ] || fail "the run without an exchange file ended with status $status"
# The released batch draws the stored set 1: no window at any time, and the run ends by itself.
cp "$data/widths_host_header.txt" "$folder/JWC_TEMP.TXT"
run_batch tesuri-polyline.bat
run_without_window "a drawing run that draws"
[ "$status" = 0 ] || fail "the run that drew ended with status $status"
printf 'lg0\r\nly0\r\nlc2\r\nlt1\r\nlw3\r\n0 100 1000 100\r\nlw5\r\n0 200 1000 200\r\nlw3\r\n0 300 1000 300\r\n' \
  >"$work/set1_reply.txt"
cmp -s "$folder/JWC_TEMP.TXT" "$work/set1_reply.txt" ||
  fail "the run that drew replied: $(od -c "$folder/JWC_TEMP.TXT" | head -5)"
rm -f "$folder/JWC_TEMP.TXT" "$folder/tesuri.dat" "$folder/外壁 21.bat" "$folder/tesuri-polyline.bat"

# ---- 125 % and 150 % -----------------------------------------------------------------------------
for scale in "120 785 466" "144 942 560"; do
  read -r dpi w h <<<"$scale"
  set_dpi "$dpi"
  open_dialog "$data/dialog_example.dat"
  [ "$(geometry 'WIDTH|HEIGHT')" = "$w $h" ] ||
    fail "at $dpi DPI the client area is $(geometry 'WIDTH|HEIGHT'), not $w x $h"
  xdotool key Escape
  wait_closed
  # A stored place off every monitor opens centred on the screen at this scale (the client area
  # sits below the title bar, so its centre is a little lower than the screen's).
  open_dialog "$work/offscreen.dat"
  read -r x y <<<"$(geometry 'X|Y')"
  dx=$((x + w / 2 - 512))
  dy=$((y + h / 2 - 384))
  [ "${dx#-}" -le 8 ] && [ "$dy" -ge -8 ] && [ "$dy" -le 40 ] ||
    fail "at $dpi DPI an off-screen place opened at $x, $y: not centred"
  xdotool key Escape
  wait_closed
done
echo "WindowsDialog: every check passed"
