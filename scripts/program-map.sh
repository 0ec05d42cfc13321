#!/usr/bin/env bash
# Writes the program map that ./run.sh gives the programs (platform settings,
# KIV_PLATFORM): Notepad and WordPad are the host's desktop text editor, opened
# through kiv-host-editor, which waits until its window is closed.
# Usage: scripts/program-map.sh OUTPUT-FILE EDITOR-BRIDGE
set -euo pipefail
out=$1
bridge=$2
cat > "$out" <<MAP
; Written by scripts/program-map.sh for ./run.sh.
[Programs]
NOTEPAD.EXE=$bridge
WORDPAD.EXE=$bridge
WRITE.EXE=$bridge
MAP
