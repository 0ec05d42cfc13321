#!/usr/bin/env bash
# Fails on a private copy, in the product code, of what the suite holds once
# (scripts/check_copies.py says which). It first runs its own table of lines it
# must name and lines it must pass, then reads every product C++ file of the
# tree, tracked by git or not; it fails where it reads no file.
#   scripts/check-copies.sh [FILE...]   (default: every product C++ file)
set -euo pipefail
cd "$(dirname "$0")/.."
python3 scripts/check_copies_test.py
if [ $# -eq 0 ]; then
  mapfile -t files < <(find common control tools support platform -type f \( -name '*.cpp' -o -name '*.h' \) |
    grep -Ev '_(test|bench|fuzz)\.(cpp|h)$|/test_[^/]*\.h$|/testing/' | sort)
else
  files=("$@")
fi
exec python3 scripts/check_copies.py "${files[@]}"
