#!/usr/bin/env bash
# Installs what is missing, builds, and starts the switchboard from the program folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
cd build/dist
if [ -x ./KIV.EXE ]; then
  exec ./KIV.EXE
fi
echo "The switchboard is not built yet. Programs in build/dist:"
ls -1
