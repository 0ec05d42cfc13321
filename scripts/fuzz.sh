#!/usr/bin/env bash
# Fuzzes a reader of outside bytes, or a program engine that takes an item
# table, with clang's libFuzzer for N seconds (default 60), starting from its
# seed corpus and seed files. Not run by test.sh.
#   scripts/fuzz.sh [TARGET] [SECONDS]   (either order)
#   TARGET: a fuzz target that CMake lists in build-fuzz/fuzz_targets.txt
#           (default music); an unknown name prints the list.
# New inputs land in build-fuzz/<target>_corpus; copy small ones that found a
# fault (crash-*, timeout-*, oom-* in the current folder) to the target's seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
target=music
seconds=60
for arg in "$@"; do
  if [[ $arg =~ ^[0-9]+$ ]]; then seconds=$arg; else target=$arg; fi
done
# Every library is instrumented for the fuzzer's coverage: a target links the
# library of its reader or engine.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_SANITIZE=ON -DKIV_GUI=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
# A line: name, binary below build-fuzz, longest input, seed corpus, seed files (tab-separated).
entry=()
names=()
while IFS=$'\t' read -r -a fields; do
  names+=("${fields[0]}")
  if [ "${fields[0]}" = "$target" ]; then entry=("${fields[@]}"); fi
done <build-fuzz/fuzz_targets.txt
if [ ${#entry[@]} -eq 0 ]; then
  echo "unknown fuzz target: $target (${names[*]})" >&2
  exit 2
fi
binary=${entry[1]}
max_len=${entry[2]}
seeds=${entry[3]}
cmake --build build-fuzz --target "$(basename "$binary")" -j "${KIV_JOBS:-4}"
corpus="build-fuzz/${target}_corpus"
mkdir -p "$corpus"
# The seed files (an engine's real pages) join the working corpus.
for seed in "${entry[@]:4}"; do cp -n "$seed" "$corpus/"; done
"./build-fuzz/$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 "$corpus" "$seeds"
