#!/usr/bin/env bash
# Fails when a product source file (tests, benchmarks and fuzz targets aside)
# does not compile with clang, the fuzzing compiler of scripts/fuzz.sh, naming
# each file and clang's errors: a syntax-only pass with the flags of a clang
# build (configured in build-clang, nothing is built).
#   scripts/check-clang.sh
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-clang
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DKIV_GUI=OFF \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# One line per product file: its folder, a tab, and its command with -fsyntax-only for -o and -c.
commands=$(awk -v root="$PWD/" '
  /"directory":/ { d = $0; sub(/^[^:]*: *"/, "", d); sub(/",?$/, "", d) }
  /"command":/   { c = $0; sub(/^[^:]*: *"/, "", c); sub(/",?$/, "", c); gsub(/\\"/, "\"", c); gsub(/\\\\/, "\\", c) }
  /"file":/      { f = $0; sub(/^[^:]*: *"/, "", f); sub(/",?$/, "", f); rel = f; sub(root, "", rel)
                   if (rel ~ /^tests\// || rel ~ /_test\.cpp$/ || rel ~ /_bench/ || rel ~ /_fuzz/ || seen[f]++) next
                   sub(/ -o [^ ]+/, "", c); sub(/ -c /, " ", c)
                   print d "\t" c " -fsyntax-only" }' "$dir/compile_commands.json")
jobs=${KIV_JOBS:-$(nproc)}
failures=$(printf '%s\n' "$commands" | xargs -d '\n' -P "$jobs" -I{} bash -c '
  IFS=$'"'"'\t'"'"' read -r folder command <<<"$1"
  cd "$folder" && out=$(eval "$command" 2>&1) || printf "%s\n" "$out"' _ {})
if [ -n "$failures" ]; then
  printf '%s\n' "$failures" | grep -E "error:" >&2
  echo "These files do not compile with clang (the fuzzing compiler)." >&2
  exit 1
fi
