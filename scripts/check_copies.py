"""Names private copies, in the product code, of what the suite holds once: the
item codes (common/music/item_table.h), the message-box styles
(platform/dialogs.h), the colours (platform/forms/palette.h), the mouse-pointer
wrapper (forms::BusyPointer, forms::showPointer), the truncated share
(kiv::percentCut), the upper case (kiv::upperCase) and the trailer's words
(music::kTrailerWords). Comments and string literals are not read.

    python3 scripts/check_copies.py FILE...   each place found is named with its file and line
"""
import re
import sys

CODES = {"Note": 1, "Rest": 2, "Clef": 3, "Line": 4, "Slur": 5, "Beam": 6, "Staff": 8, "Symbol": 9,
         "Number": 10, "Member": 11, "Dummy": 13, "Barline": 14, "Eps": 15, "Text": 16, "Key": 17, "Time": 18}
NAMES = {"Key": "KeySignature", "Time": "TimeSignature"}
STYLES = "OKOnly|OKCancel|AbortRetryIgnore|YesNoCancel|YesNo|RetryCancel|Critical|Question|Exclamation|" \
         "Information|DefaultButton2|DefaultButton3"


def blanked(text, keep_chars=False):
    """The text with comments and string (and, unless kept, character) literals blanked, lines kept."""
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
        elif c == '"' or (c == "'" and not (i and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == "'" and keep_chars:
                out.append(text[i:min(j + 1, n)])
            else:
                out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def statements(code, keywords):
    """Each statement that begins with one of the keywords, to its semicolon, with its offset."""
    for m in re.finditer(r"\b(?:" + keywords + r")\b[^;]*;", code):
        yield m.start(), m.group(0)


def owned(path, owners):
    return any(path == o or path.startswith(o) for o in owners)


def matched(code, i, opening, closing):
    """The offset just past the bracket that closes the one at code[i]."""
    depth, j = 0, i
    while j < len(code):
        depth += 1 if code[j] == opening else -1 if code[j] == closing else 0
        j += 1
        if depth == 0:
            break
    return j


def switch_blocks(code):
    """The body of each switch on an item code (par[1] or code()), with its offset."""
    for m in re.finditer(r"\bswitch\s*\(", code):
        condition_end = matched(code, m.end() - 1, "(", ")")
        if not re.search(r"\[1\]|\bcode\(\)", code[m.end():condition_end]):
            continue
        brace = re.compile(r"\s*\{").match(code, condition_end)
        if not brace:
            continue
        body_end = matched(code, brace.end() - 1, "{", "}")
        yield brace.end(), code[brace.end():body_end]


def findings(path, text):
    code, with_chars = blanked(text), blanked(text, keep_chars=True)
    found = []

    def add(at, what):
        found.append((code.count("\n", 0, at) + 1, what))

    item_codes = "common/music/item_table.h"
    for at, s in statements(code, "constexpr|const|enum"):
        if not owned(path, [item_codes]):
            for m in re.finditer(r"\bk(\w*?)\s*=\s*(\d+)(\.0*)?f?\b", s):
                name, value = m.group(1), int(m.group(2))
                for word, number in CODES.items():
                    named = name in (word, word + "Code") or ("Code" in name and word in name)
                    if named and value == number:
                        add(at + m.start(), f"item code k{name} = {value}: use music::k{NAMES.get(word, word)}Code")
                        break
        if not owned(path, ["platform/dialogs.h"]):
            for m in re.finditer(r"\bk(" + STYLES + r")\s*=\s*\d", s):
                add(at + m.start(), f"box style k{m.group(1)}: use platform::k{m.group(1)}")
        if not owned(path, ["platform/forms/palette.h", "platform/gui/"]):
            for m in re.finditer(r"\bk\w+\s*=\s*0x[0-9A-Fa-f]{6}\b", s):
                add(at + m.start(), "colour: use the palette (platform/forms/palette.h)")
        if not owned(path, ["common/music/music_walk.h"]):
            for m in re.finditer(r"\bkTrailerWords\s*=", s):
                add(at + m.start(), "the trailer's words: use music::kTrailerWords")
    if not owned(path, [item_codes]):
        for at, body in switch_blocks(code):
            for m in re.finditer(r"\bcase\s+(\d+)\s*:", body):
                if int(m.group(1)) in CODES.values():
                    add(at + m.start(), "item code compared bare: use the music::k...Code constants")
    rules = [
        (r"\bpar\[1\]\s*=(?!=)\s*[-\d.]", [], "item code set by hand: use Item::setCode"),
        (r"\[1\]\s*(?:==|!=)\s*\d+(?:\.0*)?f?\b|\b\d+(?:\.0*)?f?\s*(?:==|!=)\s*[\w.>-]+\[1\]",
         [item_codes], "item code compared bare: use the music::k...Code constants"),
        (r"\{\s*(?:kiv::)?(?:forms::)?app\(\)\.setMousePointer\([^;{}]*\);\s*\}", ["platform/forms/"],
         "mouse pointer wrapper: use forms::BusyPointer or forms::showPointer"),
        (r"\bapp(?:\(\))?\.setMousePointer\s*\(", ["platform/forms/"],
         "mouse pointer set by hand: use forms::BusyPointer or forms::showPointer"),
        (r"\*\s*100(?:[uU]?[lL]{0,2}|[lL]{1,2}[uU])\s*/|\b100(?:[uU]?[lL]{0,2})\s*\*\s*\w+\s*/", ["common/vb_numbers.h"],
         "share written inline: use kiv::percentCut"),
        (r"\btoupper\s*\(", ["common/strings", "platform/ascii_text", "platform/cp1252"],
         "upper case by hand: use kiv::upperCase (platform::asciiUpperOf in platform/)"),
        (r"(?:[Cc]olou?r)\s*[=(]\s*0x[0-9A-Fa-f]{6}\b", ["platform/forms/palette.h", "platform/gui/"],
         "colour: use the palette (platform/forms/palette.h)"),
        (r"[Ww]ord\w*\s*[-+]\s*6\b(?![.\d])", ["common/music/music_walk.h"],
         "the trailer's words: use music::kTrailerWords"),
        (r"\bmsgBox\s*\((?:[^();]|\([^();]*\))*,\s*\d+\s*\)", ["platform/dialogs"],
         "box style as a bare number: use the platform::k... styles"),
    ]
    for pattern, owners, what in rules:
        if owned(path, owners):
            continue
        for m in re.finditer(pattern, code):
            add(m.start(), what)
    # Character literals are read here: an a-z test beside the shared upper case.
    if not owned(path, ["common/strings", "platform/ascii_text", "platform/cp1252"]):
        helper = "platform::asciiUpperOf" if path.startswith("platform/") else "kiv::upperCase"
        upper = r">=\s*'a'\s*&&\s*[\w.\[\]]+\s*<=\s*'z'[^;]*?(?:-\s*'a'\s*\+\s*'A'|-=?\s*(?:32|0x20)\b|kCaseDistance)"
        for m in re.finditer(upper, with_chars):
            add(m.start(), "upper case by hand: use " + helper)
    return sorted(set(found))


def main(paths):
    if not paths:
        print("check_copies: no file to read", file=sys.stderr)
        return 2
    status = 0
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for line, what in findings(path, text):
            print(f"{path}:{line}: {what}", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
