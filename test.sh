#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build
# and once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=${KIV_JOBS:-$(nproc)}  # KIV_JOBS: fewer parallel jobs on a shared machine
# The normal build has the graphical back end (and its tests under Xvfb) where
# wxWidgets is installed; the sanitizer build stays headless.
gui=OFF
if command -v wx-config >/dev/null 2>&1; then gui=ON; fi
for variant in normal sanitize; do
  dir=build
  flags=(-DKIV_GUI=$gui)
  if [ "$variant" = sanitize ]; then dir=build-asan; flags=(-DKIV_SANITIZE=ON -DKIV_GUI=OFF); fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
done
echo "All tests passed in both builds."
