#!/usr/bin/env bash
# Fuzzes a reader of outside bytes, or a program engine that takes an item
# table, with clang's libFuzzer for N seconds (default 60), starting from its
# seed corpus (an engine's also from the fixture pages). Not run by test.sh.
#   scripts/fuzz.sh [TARGET] [SECONDS]   (either order)
#   TARGET: the readers music (default), eps, recovery, musicxml, keyboard, help, version;
#           the engines systemrip, staves, cbls, proof, bars, decom, xtract, stem, editor
# New inputs land in build-fuzz/<target>_corpus; copy small ones that found a
# fault (crash-*, timeout-*, oom-* in the current folder) to the target's seed corpus.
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
  systemrip) binary=tools/kivsystemrip/systemrip_fuzz; seeds=tools/kivsystemrip/fuzz_corpus; max_len=140000 ;;
  staves)   binary=tools/kivstaves/staves_fuzz; seeds=tools/kivstaves/fuzz_corpus; max_len=140000 ;;
  cbls)     binary=tools/kivcbls/cbls_fuzz; seeds=tools/kivcbls/fuzz_corpus; max_len=140000 ;;
  proof)    binary=tools/kivproof/proof_fuzz; seeds=tools/kivproof/fuzz_corpus; max_len=140000 ;;
  decom)    binary=tools/kivdecom/decom_fuzz; seeds=tools/kivdecom/fuzz_corpus; max_len=140000 ;;
  xtract)   binary=tools/kivxtract/xtract_fuzz; seeds=tools/kivxtract/fuzz_corpus; max_len=140000 ;;
  stem)     binary=tools/kivad/stem_fuzz; seeds=tools/kivad/fuzz_corpus; max_len=140000 ;;
  bars)     binary=control/bars_fuzz; seeds=control/bars/fuzz_corpus; max_len=140000 ;;
  editor)   binary=control/editor_fuzz; seeds=control/editor/fuzz_corpus; max_len=140000 ;;
  *) echo "unknown fuzz target: $target (music, eps, recovery, musicxml, keyboard, help, version," \
          "systemrip, staves, cbls, proof, bars, decom, xtract, stem or editor)" >&2; exit 2 ;;
esac
engine=false
case $target in systemrip|staves|cbls|proof|bars|decom|xtract|stem|editor) engine=true ;; esac
# Every library is instrumented for the fuzzer's coverage: an engine's target
# links its program's library. clang finds two warnings that GCC does not give
# in the switchboard's panels; they stay warnings here.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_SANITIZE=ON -DKIV_GUI=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -Wno-error=unsequenced -Wno-error=unused-const-variable" >/dev/null
cmake --build build-fuzz --target "$(basename "$binary")" -j 4
mkdir -p "build-fuzz/${target}_corpus"
# An engine starts from the real pages as well.
if $engine; then cp -n tests/fixtures/score/*.mus "build-fuzz/${target}_corpus/"; fi
"./build-fuzz/$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 "build-fuzz/${target}_corpus" "$seeds"
