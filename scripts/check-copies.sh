#!/usr/bin/env bash
# Fails on a private copy, in the product code, of what the suite holds once:
# the item codes (common/music/item_table.h), the message-box styles
# (platform/dialogs.h), the colours (platform/forms/palette.h), the mouse
# pointer (forms::BusyPointer, forms::showPointer), the truncated share
# (kiv::percentCut), the upper case (kiv::upperCase) and the trailer's words
# (music::kTrailerWords). Comments and string literals are not read; each place
# found is named with its file and line.
#   scripts/check-copies.sh [FILE...]   (default: every product C++ file under git)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  mapfile -t files < <(git ls-files 'common/*.cpp' 'common/*.h' 'control/*.cpp' 'control/*.h' \
    'tools/*.cpp' 'tools/*.h' 'support/*.cpp' 'support/*.h' 'platform/*.cpp' 'platform/*.h' |
    grep -Ev '_(test|bench|fuzz)\.(cpp|h)$|/test_[^/]*\.h$|/testing/')
else
  files=("$@")
fi
exec python3 - "${files[@]}" <<'PYTHON'
import re
import sys

CODES = {"Note": 1, "Rest": 2, "Clef": 3, "Line": 4, "Slur": 5, "Beam": 6, "Staff": 8, "Symbol": 9,
         "Number": 10, "Member": 11, "Dummy": 13, "Barline": 14, "Eps": 15, "Text": 16, "Key": 17, "Time": 18}
NAMES = {"Key": "KeySignature", "Time": "TimeSignature"}
STYLES = "OKOnly|OKCancel|AbortRetryIgnore|YesNoCancel|YesNo|RetryCancel|Critical|Question|Exclamation|" \
         "Information|DefaultButton2|DefaultButton3"


def code_only(text):
    """The text with comments and string and character literals blanked, lines kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_ = text.find("(", i)
            delim = text[i + 2:open_]
            j = text.find(")" + delim + '"', open_)
            j = n if j < 0 else j + len(delim) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def statements(code, keyword):
    """Each statement that begins with the keyword, to its semicolon, with its offset."""
    for m in re.finditer(r"\b" + keyword + r"\b[^;]*;", code):
        yield m.start(), m.group(0)


def owned(path, owners):
    return any(path == o or path.startswith(o) for o in owners)


def findings(path, code):
    found = []

    def add(at, what):
        found.append((code.count("\n", 0, at) + 1, what))

    for at, s in statements(code, "constexpr"):
        if not owned(path, ["common/music/item_table.h"]):
            for m in re.finditer(r"\bk(" + "|".join(CODES) + r")(Code)?\s*=\s*(\d+)(\.0*)?f?\b", s):
                if int(m.group(3)) == CODES[m.group(1)]:
                    name = NAMES.get(m.group(1), m.group(1))
                    add(at + m.start(), f"item code k{m.group(1)} = {m.group(3)}: use music::k{name}Code")
        if not owned(path, ["platform/dialogs.h"]):
            for m in re.finditer(r"\bk(" + STYLES + r")\s*=\s*\d", s):
                add(at + m.start(), f"box style k{m.group(1)}: use platform::k{m.group(1)}")
        if not owned(path, ["platform/forms/palette.h", "platform/gui/"]):
            for m in re.finditer(r"\bk\w+\s*=\s*0x[0-9A-Fa-f]{6}\b", s):
                add(at + m.start(), "colour: use the palette (platform/forms/palette.h)")
        if not owned(path, ["common/music/music_walk.h"]):
            for m in re.finditer(r"\bkTrailerWords\s*=", s):
                add(at + m.start(), "the trailer's words: use music::kTrailerWords")
    rules = [
        (r"\bpar\[1\]\s*=(?!=)\s*[-\d.]", [], "item code set by hand: use Item::setCode"),
        (r"\{\s*(?:kiv::)?(?:forms::)?app\(\)\.setMousePointer\([^;{}]*\);\s*\}", ["platform/forms/"],
         "mouse pointer wrapper: use forms::BusyPointer or forms::showPointer"),
        (r"\*\s*100\s*/|\b100\s*\*\s*\w+\s*/", ["common/vb_numbers.h"], "share written inline: use kiv::percentCut"),
        (r"\btoupper\s*\(", ["common/strings", "platform/"], "upper case by hand: use kiv::upperCase"),
        (r"(?:[Cc]olou?r)\s*[=(]\s*0x[0-9A-Fa-f]{6}\b", ["platform/forms/palette.h", "platform/gui/"],
         "colour: use the palette (platform/forms/palette.h)"),
        (r"[Ww]ord\w*\s*[-+]\s*6\b(?![.\d])", ["common/music/music_walk.h"],
         "the trailer's words: use music::kTrailerWords"),
    ]
    for pattern, owners, what in rules:
        if owned(path, owners):
            continue
        for m in re.finditer(pattern, code):
            add(m.start(), what)
    return found


status = 0
for path in sys.argv[1:]:
    with open(path, encoding="utf-8", errors="replace") as f:
        code = code_only(f.read())
    for line, what in sorted(findings(path, code)):
        print(f"{path}:{line}: {what}", file=sys.stderr)
        status = 1
sys.exit(status)
PYTHON
