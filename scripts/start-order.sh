#!/usr/bin/env bash
# Writes cmake/start_order.ld, the linker script that gathers the functions the
# programs run at a headless start (to their first form, or to their end) at the
# front of each program's code: a start then maps a few runs of pages of the
# program instead of pages from all over it. Each program of a built headless
# tree is started under callgrind in the program folder that program_start_bench
# measures it in (kept with KIV_BENCH_KEEP), and every function it runs is named
# by its input section: a function of its own (the build gives each function a
# section) or a member of the toolchain's archives.
# Names the build no longer has match nothing, so a stale script only costs time.
# The starts run on the host's clock, as a user's do: a start in a new second
# rewrites the settings that hold the time, so two runs may differ in a few names.
#   scripts/start-order.sh HEADLESS-BUILD-TREE   (needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -eq 1 ]] || { echo "usage: scripts/start-order.sh HEADLESS-BUILD-TREE" >&2; exit 2; }
tree=$(realpath "$1")
dist=$tree/dist
out=cmake/start_order.ld
command -v valgrind >/dev/null || { echo "valgrind is needed: scripts/install-deps.sh valgrind" >&2; exit 2; }
[[ -x $dist/KIV.EXE ]] || { echo "no programs in $dist: build the tree first" >&2; exit 2; }
# Only a headless tree links the runtime into its programs, so that a profile names every function run.
grep -q '^KIV_STATIC_RUNTIME:BOOL=ON' "$tree/CMakeCache.txt" 2>/dev/null ||
  { echo "$tree is not a headless build: configure one with -DKIV_GUI=OFF" >&2; exit 2; }

bench=$tree/tests/bench/program_start_bench
[[ -x $bench ]] || { echo "no $bench: build the tree with the benchmark library installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program folder the start benchmark measures the programs in, kept by it:
# its row of /bin/true makes the folder and leaves it as made.
KIV_BENCH_KEEP=$work/kept "$bench" --benchmark_filter='^StartAndEnd//bin/true/' >/dev/null 2>&1
root=$(find "$work/kept" -mindepth 1 -maxdepth 1 -type d | sort | tail -1)
[[ -d $root/KIV ]] || { echo "the start benchmark left no program folder" >&2; exit 2; }
mkdir -p "$work/profiles"
export KIV_DRIVES="C=$root" KIV_PLATFORM="$root/platform.ini"
unset DISPLAY KIV_SESSION KIV_SESSION_STATE KIV_TRANSCRIPT

# The switchboard and its monitor first, then every other program by name.
mapfile -t programs < <(cd "$dist" && ls KIV.EXE KIVMONIT.EXE; ls ./*.EXE | sed 's|^\./||' | grep -vx -e KIV.EXE -e KIVMONIT.EXE | sort)
cd "$root/KIV"
for exe in "${programs[@]}"; do
  # One start unprofiled, so that the profiled one finds what a second start finds.
  "./$exe" </dev/null >/dev/null 2>&1 || true
  valgrind --tool=callgrind --demangle=no --trace-children=yes \
    --callgrind-out-file="$work/profiles/$exe.%p" "./$exe" </dev/null >/dev/null 2>&1 || true
done
cd - >/dev/null

# The functions run, in program order, each once.
for exe in "${programs[@]}"; do
  for profile in "$work/profiles/$exe".*; do
    [[ -e $profile ]] || continue
    # "fn=(id) name" names a function the first time, "fn=(id)" after; cfn= names callees.
    awk '/^c?fn=\(/ {
           rest = $0; called = substr(rest, 1, 1) == "c"; sub(/^c?fn=\(/, "", rest)
           id = rest; sub(/\).*/, "", id); sub(/^[0-9]+\) ?/, "", rest)
           if (rest != "") name[id] = rest
           if (!called) print name[id]
         }' "$profile"
  done | sed "s/'[0-9]*\$//" | grep -E '^[A-Za-z_][A-Za-z0-9_.$]*$' | sort -u
done | awk '!seen[$0]++' > "$work/run"

# The names of one address in a program (a constructor's two names, a C library
# function and its resolver) are one function, whichever of them the profile gives.
for exe in "$dist"/*.EXE; do
  nm --defined-only "$exe" | awk -v program="$(basename "$exe")" 'NF == 3 && $2 ~ /^[tTwWiI]$/ { print program ":" $1, $3 }'
done > "$work/symbols"
awk 'NR == FNR { at[$2] = at[$2] " " $1; names[$1] = names[$1] " " $2; next }
     { print; n = split(at[$0], places, " ")
       for (i = 1; i <= n; i++) { m = split(names[places[i]], alias, " "); for (j = 1; j <= m; j++) print alias[j] } }' \
  "$work/symbols" "$work/run" | awk '!seen[$0]++' > "$work/functions"

# Where a toolchain archive holds a function in a section not named for it (the
# C library's members), the member's section is named instead.
for lib in libc.a libgcc.a libgcc_eh.a libstdc++.a; do
  archive=$(g++ -print-file-name="$lib")
  [[ -f $archive ]] || continue
  objdump -t "$archive" 2>/dev/null | awk -v lib="$lib" '
    /^[^ ]+\.o:/ { sub(/:.*/, ""); member = $0; next }
    NF >= 6 {
      shift = $(NF - 1) == ".hidden" ? 1 : 0
      section = $(NF - 2 - shift); name = $NF
      if (section !~ /^\.text/ || $(NF - 3 - shift) != "F") next
      if (section != ".text." name) print name, "*" lib ":" member "(" section ")"
    }'
done > "$work/members"

{
  echo "/* Written by scripts/start-order.sh: the functions that the programs run at a"
  echo "   headless start, gathered before the rest of the code. */"
  echo "SECTIONS"
  echo "{"
  echo "  .text.start :"
  echo "  {"
  echo "    *crt1.o(.text)"
  echo "    *(.text.startup .text.startup.*)"
  # A function's part for the rare paths (NAME.cold) is in .text.unlikely.NAME.
  awk 'NR == FNR { if (!($1 in member)) member[$1] = $2; next }
       $0 in member { pattern = member[$0] }
       !($0 in member) { pattern = sub(/\.cold$/, "") ? "*(.text.unlikely." $0 ")" : "*(.text." $0 ")" }
       !seen[pattern]++ { print "    " pattern }' \
    "$work/members" "$work/functions"
  echo "  }"
  echo "}"
  echo "INSERT BEFORE .text;"
} > "$out"
echo "$out: $(grep -c '^    ' "$out") input sections from ${#programs[@]} programs"
