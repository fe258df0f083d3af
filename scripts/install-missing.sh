#!/usr/bin/env bash
# Installs, from Debian's packages, those of the packages named that are not installed yet (as
# root, or through sudo), and says which; the scripts that need packages share it.
# Usage: scripts/install-missing.sh WHO PACKAGE...   (WHO names the calling script in messages)
set -euo pipefail
who=$1
shift
missing=()
for p in "$@"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "$who: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
