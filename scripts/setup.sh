#!/usr/bin/env bash
# Installs what Tesuri's build and tests need on Debian (as root, only what is missing), then
# configures and builds into the folder given (default: build).
# Usage: scripts/setup.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

# Who needs each package:
#   g++ cmake make          the build
#   pkg-config              Qt's CMake package looks its XKB dependency up through it
#   libgtest-dev            the unit tests
#   libbenchmark-dev        bench/ (built by default; PlanGen_test tests its plan generator)
#   qt6-base-dev            the Qt dialog and LineSetWindow_test (it brings the GL headers)
#   fonts-ipafont-gothic    LineSetWindow_test: the Japanese help lines measured in a real face
#   nlohmann-json3-dev      jwc dump and Jwc_test
#   libcli11-dev            jwc's command line
#   libexpat1-dev           Svg_test and Render_test parse the pictures
packages=(g++ cmake make pkg-config libgtest-dev libbenchmark-dev qt6-base-dev
          fonts-ipafont-gothic nlohmann-json3-dev libcli11-dev libexpat1-dev)
bash scripts/install-missing.sh setup "${packages[@]}"

build=${1:-build}
shift || true
cmake -S . -B "$build" -DWERROR=ON "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
