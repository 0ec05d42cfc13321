#!/usr/bin/env bash
# Installs what is missing, checks that no file includes a header twice, that
# no product file holds a private copy of a shared constant or helper, that
# every C++ file keeps the repository's layout and that every product file
# compiles with clang (the fuzzing compiler), builds,
# and runs every test: in a normal build, in an optimised (Release) build, whose
# stronger optimisation brings warnings and faults of its own to light, and with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-includes.sh
./scripts/check-copies.sh  # no private copy of a shared constant or helper
./scripts/format.sh --check
./scripts/check-clang.sh  # every product file compiles with the fuzzing compiler too
jobs=${KIV_JOBS:-$(nproc)}  # KIV_JOBS: fewer parallel jobs on a shared machine
# The normal build has the graphical back end (and its tests under Xvfb) where
# wxWidgets is installed; the sanitizer build stays headless.
gui=OFF
if command -v wx-config >/dev/null 2>&1; then gui=ON; fi
for variant in normal release sanitize; do
  dir=build
  type=RelWithDebInfo
  flags=(-DKIV_GUI=$gui)
  if [ "$variant" = release ]; then dir=build-release; type=Release; fi
  if [ "$variant" = sanitize ]; then dir=build-asan; flags=(-DKIV_SANITIZE=ON -DKIV_GUI=OFF); fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=$type "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
done
echo "All tests passed in the three builds."
