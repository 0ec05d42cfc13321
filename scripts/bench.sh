#!/bin/bash
# Runs every benchmark of a built tree (default build-release) and prints each
# one's result line; the batch programs' lines carry "ratio", the program's time
# over the cost of its bytes measured in the same run.
#   scripts/bench.sh [build-tree] [benchmark filter]
set -euo pipefail
tree=${1:-build-release}
filter=${2:-.}
cd "$(dirname "$0")/.."
for bench in tests/bench/batch_bench control/maintenance_bench tests/bench/program_start_bench \
             tests/bench/folder_run_bench tests/bench/rewrite_run_bench tests/bench/system_mover_bench; do
  exe="$tree/$bench"
  if [[ ! -x $exe ]]; then
    echo "missing: $exe (configure with the benchmark library installed and build)" >&2
    continue
  fi
  echo "== $bench"
  "$exe" --benchmark_filter="$filter" 2>/dev/null | grep -E '^[A-Za-z].*(ms|us|ns) ' || true
done
