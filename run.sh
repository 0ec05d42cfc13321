#!/usr/bin/env bash
# Installs what is missing, builds, and starts the switchboard from the program folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# Real windows where wxWidgets is installed; the programs choose them when there is a display.
gui=OFF
if command -v wx-config >/dev/null 2>&1; then gui=ON; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_GUI=$gui >/dev/null
# The programs only: the tests are built by ./test.sh.
jobs=${KIV_JOBS:-$(nproc)}  # KIV_JOBS: fewer parallel jobs on a shared machine
cmake --build build --target kiv_programs -j "$jobs"
# Notepad and WordPad open files in the host's desktop editor: one is installed where none is.
if ! build/host/kiv-host-editor --check; then ./scripts/install-deps.sh mousepad; fi
if [ -z "${KIV_PLATFORM:-}" ]; then
  ./scripts/program-map.sh build/kiv-platform.ini "$PWD/build/host/kiv-host-editor" "$PWD/build/host/kiv-host-help"
  export KIV_PLATFORM="$PWD/build/kiv-platform.ini"
fi
cd build/dist
if [ -x ./KIV.EXE ]; then
  exec ./KIV.EXE
fi
echo "The switchboard is not built yet. Programs in build/dist:"
ls -1
