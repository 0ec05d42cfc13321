#!/usr/bin/env bash
# Formats C++ files with the repository's .clang-format.
#   scripts/format.sh FILE...      the files named
#   scripts/format.sh --changed    the C++ files this branch changed against main
#   scripts/format.sh --check ...  lists the files that would change, changes nothing
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$formatter" ]; then echo "clang-format is not installed" >&2; exit 2; fi
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
if [ "${1:-}" = "--changed" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=AM main -- '*.cpp' '*.h')
else
  files=("$@")
fi
status=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if [ "$check" = 1 ]; then
    if ! "$formatter" --style=file "$f" | cmp -s - "$f"; then echo "$f"; status=1; fi
  else
    "$formatter" --style=file -i "$f"
  fi
done
exit $status
