#!/usr/bin/env bash
# Writes the program map that ./run.sh gives the programs (platform settings,
# KIV_PLATFORM): Notepad and WordPad are the host's desktop text editor, opened
# through kiv-host-editor, which waits until its window is closed; WinHelp and
# the suite's KIVWINHELP show the suite's help file in that editor, through
# kiv-host-help, so that Help never fails for want of a help viewer.
# Usage: scripts/program-map.sh OUTPUT-FILE EDITOR-BRIDGE HELP-BRIDGE
set -euo pipefail
out=$1
bridge=$2
help=$3
cat > "$out" <<MAP
; Written by scripts/program-map.sh for ./run.sh.
[Programs]
NOTEPAD.EXE=$bridge
WORDPAD.EXE=$bridge
WRITE.EXE=$bridge
WINHELP.EXE=$help
KIVWINHELP.EXE=$help
MAP
