#!/usr/bin/env bash
# Formats C++ files with the repository's .clang-format.
#   scripts/format.sh FILE...      the files named
#   scripts/format.sh --changed    the C++ files this branch changed against main
#   scripts/format.sh --all        every C++ file under git
#   scripts/format.sh --check ...  lists the files that would change, changes nothing
#                                  (with no files named: every C++ file under git)
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$formatter" ]; then echo "clang-format is not installed" >&2; exit 2; fi
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
if [ "${1:-}" = "--changed" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=AM main -- '*.cpp' '*.h')
elif [ "${1:-}" = "--all" ] || { [ "$check" = 1 ] && [ $# -eq 0 ]; }; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  files=("$@")
fi
[ ${#files[@]} -gt 0 ] || exit 0
if [ "$check" = 1 ]; then
  # Each file is formatted in memory and compared; the ones that differ are listed.
  unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 sh -c '
    for f; do [ -f "$f" ] && ! "$0" --style=file "$f" | cmp -s - "$f" && echo "$f"; done; true' "$formatter")
  [ -z "$unformatted" ] && exit 0
  echo "$unformatted"
  echo "These files do not keep the repository's layout: run scripts/format.sh on them." >&2
  exit 1
fi
for f in "${files[@]}"; do [ -f "$f" ] && "$formatter" --style=file -i "$f"; done
exit 0
