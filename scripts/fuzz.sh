#!/usr/bin/env bash
# Fuzzes a reader of outside bytes with clang's libFuzzer for N seconds (default 60),
# starting from its seed corpus. Not run by test.sh.
#   scripts/fuzz.sh [TARGET] [SECONDS]   (either order)
#   TARGET: music (default), eps, recovery, musicxml, keyboard, help, version
# New inputs land in build-fuzz/<target>_corpus; copy small ones that found a
# fault to the target's seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
target=music
seconds=60
for arg in "$@"; do
  if [[ $arg =~ ^[0-9]+$ ]]; then seconds=$arg; else target=$arg; fi
done
# name: binary below build-fuzz, seed corpus, longest input
case $target in
  music)    binary=common/music_fuzz; seeds=common/music/fuzz_corpus; max_len=140000 ;;
  eps)      binary=tools/eps/eps_fuzz; seeds=tools/eps/fuzz_corpus; max_len=20000 ;;
  recovery) binary=tools/kivrecov/recovery_fuzz; seeds=tools/kivrecov/fuzz_corpus; max_len=140000 ;;
  keyboard) binary=tools/kivcw/keyboard_fuzz; seeds=tools/kivcw/fuzz_corpus; max_len=20000 ;;
  version)  binary=tools/kivversion/version_fuzz; seeds=tools/kivversion/fuzz_corpus; max_len=20000 ;;
  musicxml) binary=tools/kivmultistaffpart/musicxml_fuzz; seeds=tools/kivmultistaffpart/fuzz_corpus; max_len=20000 ;;
  help)     binary=tools/kivschlp/help_file_fuzz; seeds=tools/kivschlp/fuzz_corpus; max_len=20000 ;;
  *) echo "unknown fuzz target: $target (music, eps, recovery, musicxml, keyboard, help or version)" >&2; exit 2 ;;
esac
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_SANITIZE=ON >/dev/null
cmake --build build-fuzz --target "$(basename "$binary")" -j 4
mkdir -p "build-fuzz/${target}_corpus"
"./build-fuzz/$binary" -max_total_time="$seconds" -max_len="$max_len" "build-fuzz/${target}_corpus" "$seeds"
