#!/usr/bin/env bash
# Runs the bundled example: sets up and builds (scripts/setup.sh), then makes a drawing run,
# "tesuri 2", in a scratch folder that holds the example's exchange file (four picked points of
# a U shape) and its settings file (set 1: offsets inside and outside, chamfers, colours, line
# types, one row in paper millimetres), and prints the exchange file the run wrote back; then
# draws the run as a picture (librsvg2-bin, installed here when missing, turns it into a PNG).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh build
bash scripts/install-missing.sh run-example librsvg2-bin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/app/tesuri "$work/"
cp examples/JWC_TEMP.TXT examples/tesuri.dat "$work/"

echo "== JWC_TEMP.TXT as the host wrote it (examples/JWC_TEMP.TXT)"
tr -d '\r' < "$work/JWC_TEMP.TXT"
(cd "$work" && ./tesuri 2)
echo "== JWC_TEMP.TXT after tesuri 2 (CR LF line ends shown as plain lines)"
tr -d '\r' < "$work/JWC_TEMP.TXT"
if cmp -s examples/tesuri.dat "$work/tesuri.dat"; then
  echo "== tesuri.dat unchanged"
else
  echo "== tesuri.dat changed" >&2
  exit 1
fi
# The run as a picture: the host's file in grey (its picked points joined in order) under the
# reply in colour.
build/tools/jwc render --before examples/JWC_TEMP.TXT --after "$work/JWC_TEMP.TXT" \
  -o build/example.svg
rsvg-convert build/example.svg -o build/example.png
echo "== The run as a picture: build/example.svg (and build/example.png)"
