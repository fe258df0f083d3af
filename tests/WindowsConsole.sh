#!/usr/bin/env bash
# jwc.exe's standard streams under Wine with a Japanese locale, whose console has code page 932.
# In a terminal (a pseudo-terminal from script(1): Wine then gives the program a real console on
# it), the Japanese text of a dump on standard output and the Japanese file name of an error on
# standard error must arrive whole; UTF-8 bytes written to that console would show as other
# characters. Redirected to files, the same runs must give UTF-8 bytes with LF line ends.
# Usage: tests/WindowsConsole.sh JWC.exe DATA_DIR
set -uo pipefail
jwc=${1:?usage: tests/WindowsConsole.sh JWC.exe DATA_DIR}
data=${2:?usage: tests/WindowsConsole.sh JWC.exe DATA_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
folder="$work/図面 一階"
mkdir -p "$folder"
cp "$data/read_allkeys_utf8.txt" "$folder/JWC_TEMP.TXT"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
present=$(windows_path "$folder/JWC_TEMP.TXT")
missing=$(windows_path "$folder/無い 図面.txt")
# Texts of the fixture that the dump shows: a layer-group name and a layer name.
texts=("通り芯 グループ" "壁 レイヤ")

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Wine's server and helper processes started here, outside the terminal: started inside it, they
# would hold it open after jwc has ended.
"$root/scripts/wine-run.sh" cmd /c exit >/dev/null 2>&1 </dev/null

# In a terminal: what the terminal shows, without its control sequences and carriage returns.
in_terminal() {
  timeout 120 script -qec "wine '$jwc' $*" /dev/null </dev/null |
    sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g'
}
shown=$(in_terminal dump "'$present'")
for t in "${texts[@]}"; do
  grep -qF "$t" <<<"$shown" || fail "terminal: the dump does not show '$t':
$shown"
done
grep -qF '"entities"' <<<"$shown" || fail "terminal: no dump shown:
$shown"
shown=$(in_terminal dump "'$missing'")
grep -qF "無い 図面.txt" <<<"$shown" || fail "terminal: the error does not show the file name whole:
$shown"

# Redirected: the bytes as before, UTF-8 with LF line ends.
"$root/scripts/wine-run.sh" "$jwc" dump "$present" >"$work/out.json" 2>"$work/err.txt" ||
  fail "redirected: the dump failed: $(cat "$work/err.txt")"
for t in "${texts[@]}"; do
  grep -qF "$t" "$work/out.json" || fail "redirected: the dump lacks '$t' in UTF-8"
done
iconv -f UTF-8 -t UTF-8 "$work/out.json" >/dev/null 2>&1 || fail "redirected: the dump is not UTF-8"
if grep -q $'\r' "$work/out.json"; then fail "redirected: the dump holds CR"; fi
"$root/scripts/wine-run.sh" "$jwc" dump "$missing" >"$work/out.json" 2>"$work/err.txt" &&
  fail "redirected: a missing file did not fail"
grep -qF "無い 図面.txt" "$work/err.txt" || fail "redirected: the error lacks the file name in UTF-8:
$(cat "$work/err.txt")"

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "jwc.exe: wide text in a terminal, UTF-8 bytes when redirected"
