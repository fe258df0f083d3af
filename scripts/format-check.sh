#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format 14 makes of it (.clang-format was
# written for that version; another major version formats some lines differently). Quick: CI
# runs it first.
set -euo pipefail
cd "$(dirname "$0")/.."
expected=14
bash scripts/install-missing.sh format-check "clang-format-$expected"
formatter=$(command -v "clang-format-$expected" || command -v clang-format || true)
version=$("${formatter:-clang-format}" --version 2>/dev/null || true)
major=$(sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p' <<<"$version")
if [ "$major" != "$expected" ]; then
  echo "format-check: clang-format $expected expected, found: ${version:-none}" >&2
  echo "format-check: install clang-format-$expected (Debian 12 ships it as clang-format)" >&2
  exit 1
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 "$formatter" --dry-run --Werror
echo "format-check: all sources formatted with clang-format $expected"
