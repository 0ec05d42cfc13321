#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build
# and once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
for variant in normal sanitize; do
  dir=build
  flags=()
  if [ "$variant" = sanitize ]; then dir=build-asan; flags=(-DKIV_SANITIZE=ON); fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
done
echo "All tests passed in both builds."
