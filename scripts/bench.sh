#!/bin/bash
# Runs every benchmark of a built tree (default build-release) and prints each
# one's result line; the batch programs' lines carry "ratio", the program's time
# over the cost of its bytes measured in the same run.
#   scripts/bench.sh [build-tree] [benchmark filter]
set -euo pipefail
tree=${1:-build-release}
filter=${2:-.}
cd "$(dirname "$0")/.."
# Every benchmark program the tree holds (kiv_bench names them *_bench).
mapfile -t benches < <(find "$tree" -type f -name '*_bench' -perm -u+x | sort)
if [[ ${#benches[@]} -eq 0 ]]; then
  echo "no benchmarks in $tree (configure with the benchmark library installed and build)" >&2
  exit 2
fi
for exe in "${benches[@]}"; do
  echo "== ${exe#"$tree"/}"
  "$exe" --benchmark_filter="$filter" 2>/dev/null | grep -E '^[A-Za-z].*(ms|us|ns) ' || true
done
# The batch runs in real windows beside the same runs headless (a tree built with
# the graphical back end: the normal build), each ratio beside its aim: at
# KIV_WINDOW_FILES pages (600), and at the 30,000 pages of a user's library.
if [[ -x "$tree/tests/gui/gui_tests" ]]; then
  for files in "${KIV_WINDOW_FILES:-600}" 30000; do
    echo "== real windows, $files pages (tests/gui/gui_tests)"
    KIV_WINDOW_FILES=$files "$tree/tests/gui/gui_tests" --gtest_filter='Rows/RealWindowRuns.*' 2>/dev/null |
      grep -E 'files: real windows' || true
  done
fi
