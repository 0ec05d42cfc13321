#!/usr/bin/env bash
# Fuzzes the music-file reader with clang's libFuzzer for N seconds (default 60),
# starting from the seed corpus. Not run by test.sh. New inputs land in
# build-fuzz/music_corpus; copy small ones that found a fault to common/music/fuzz_corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_SANITIZE=ON >/dev/null
cmake --build build-fuzz --target music_fuzz -j 4
mkdir -p build-fuzz/music_corpus
./build-fuzz/common/music_fuzz -max_total_time="$seconds" -max_len=140000 \
  build-fuzz/music_corpus common/music/fuzz_corpus
