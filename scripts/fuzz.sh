#!/usr/bin/env bash
# Fuzzes one reader with clang's libFuzzer for N seconds (default 60), starting
# from its seed corpus: scripts/fuzz.sh [music|recovery] [seconds]. Not run by
# test.sh. New inputs land in build-fuzz/<target>_corpus; copy small ones that
# found a fault to the target's fuzz_corpus/ folder.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-music}
seconds=${2:-60}
case "$target" in
  music)    binary=common/music_fuzz;           seeds=common/music/fuzz_corpus ;;
  recovery) binary=tools/kivrecov/recovery_fuzz; seeds=tools/kivrecov/fuzz_corpus ;;
  *) echo "usage: $0 [music|recovery] [seconds]" >&2; exit 2 ;;
esac
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_SANITIZE=ON >/dev/null
cmake --build build-fuzz --target "$(basename "$binary")" -j 4
mkdir -p "build-fuzz/${target}_corpus"
"./build-fuzz/$binary" -max_total_time="$seconds" -max_len=140000 "build-fuzz/${target}_corpus" "$seeds"
