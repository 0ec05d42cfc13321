#!/usr/bin/env bash
# Fails when a source file includes the same header twice, naming the file and
# the header: the second include is dead text that hides what a file really uses.
#   scripts/check-includes.sh [FILE...]   (default: every C++ file under git)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
else
  files=("$@")
fi
status=0
for file in "${files[@]}"; do
  duplicates=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1/p' "$file" |
    sort | uniq -d)
  if [ -n "$duplicates" ]; then
    while IFS= read -r header; do
      echo "$file: includes $header twice" >&2
    done <<<"$duplicates"
    status=1
  fi
done
exit $status
