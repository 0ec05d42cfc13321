#!/usr/bin/env bash
# Fuzzes a reader of outside bytes with clang's libFuzzer for N seconds (default
# 60), starting from its seed corpus: `fuzz.sh [seconds] [music|eps|recovery]`
# (default music: the music-file reader; eps: the EPS line reader and tokenizer;
# recovery: the recovery's tolerant readers and walks). Not run
# by test.sh. New inputs land in build-fuzz/<target>_corpus; copy small ones that
# found a fault to the target's seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
target=${2:-music}
case "$target" in
  music) binary=common/music_fuzz; seeds=common/music/fuzz_corpus; max_len=140000 ;;
  eps) binary=tools/eps/eps_fuzz; seeds=tools/eps/fuzz_corpus; max_len=20000 ;;
  recovery) binary=tools/kivrecov/recovery_fuzz; seeds=tools/kivrecov/fuzz_corpus; max_len=140000 ;;
  *) echo "unknown fuzz target: $target (music, eps or recovery)" >&2; exit 2 ;;
esac
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_SANITIZE=ON >/dev/null
cmake --build build-fuzz --target "$(basename "$binary")" -j 4
mkdir -p "build-fuzz/${target}_corpus"
"./build-fuzz/$binary" -max_total_time="$seconds" -max_len="$max_len" "build-fuzz/${target}_corpus" "$seeds"
