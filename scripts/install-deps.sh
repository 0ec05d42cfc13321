#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
# The graphical back end builds on wxWidgets; its tests run on Xvfb with xdotool,
# ImageMagick's import for the screenshots, and x11-utils (xwininfo) to look at a test's display.
# Real windows show their captions in Arial or its metric twin (fonts-liberation).
# The MusicXML merger checks its input and result with libxml2, linked in from its static archive and
# those of ICU, zlib and lzma.
# The EPS tests run the rewritten files through Ghostscript.
# The test run checks the layout of every C++ file with clang-format.
# Further packages may be named as arguments (./run.sh adds a desktop text editor where none is).
packages=("$@" g++ cmake make python3 libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev libxml2-dev libicu-dev zlib1g-dev liblzma-dev ghostscript
          clang-format libwxgtk3.2-dev libx11-dev xvfb xdotool x11-utils imagemagick fonts-liberation)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
