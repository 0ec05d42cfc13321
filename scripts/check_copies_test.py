"""The table of the private-copy check: lines it must name, and lines it must
pass (the same text in a comment or a string, or in the file that owns it)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_copies import findings  # noqa: E402

PRODUCT = "tools/kivx/x.cpp"
NAMED = [
    "constexpr int kStaffCode = 8;",
    "constexpr float kCode1Note = 1, kCode2Rest = 2, kCode6Beam = 6, kCode14Barline = 14;",
    "const int kCode4Line = 4;",
    "enum Codes { kCode16Text = 16 };",
    "if (p[1] == 16) return;",
    "if (item.par[1] != 8) continue;",
    "bool b = 14 == item.par[1];",
    "switch (static_cast<int>(item.par[1])) { case 2: break; case 14: break; }",
    "switch (item.code()) { case 8: return 1; }",
    "switch (static_cast<int>(item.code() == std::floor(item.code()) ? item.code() : 0)) { case 2: break; }",
    "item.par[1] = 14;",
    "int share = wordsRead * 100LL / wordCount;",
    "int share = done * 100 / total;",
    "platform::msgBox(text, 64);",
    "msgBox(m, 0);",
    "if (c >= 'a' && c <= 'z') c -= 32;",
    "char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;",
    "if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');",
    "c = std::toupper(c);",
    "constexpr int kInformation = 64;",
    "constexpr unsigned kGrey = 0xC0C0C0;",
    "int n = words - 6;",
    "{ app().setMousePointer(11); }",
    "forms::app().setMousePointer(forms::kPointerDefault);",
    "app.setMousePointer(forms::kPointerHourglass);",
]
PASSED = [
    "// if (p[1] == 16) return;",
    'std::string s = "p[1] == 16 and msgBox(m, 0) and c >= \'a\' && c <= \'z\'";',
    "/* constexpr int kStaffCode = 8; */",
    "if (item.code() == music::kStaffCode) return;",
    "if (p[2] == 16) return;",
    "constexpr int kItems = 8;",
    "platform::msgBox(text, platform::kInformation);",
    "int share = kiv::percentCut(done, total);",
    "switch (mode) { case 2: break; }",
    "std::string u = kiv::upperCase(name);",
    "forms::showPointer(forms::kPointerDefault);",
    "form_[f].setMousePointer(kQuestionArrow);",
    "int n = words - kTrailerWords;",
    "bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');",
]
OWNED = [
    ("common/music/item_table.h", "inline constexpr int kStaffCode = 8;"),
    ("common/strings.cpp", "if (c >= 'a' && c <= 'z') c -= 32;"),
    ("platform/ascii_text.h", "constexpr char asciiUpperOf(char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }"),
    ("platform/dialogs.h", "inline constexpr int kInformation = 64;"),
]


def main():
    failed = []
    for line in NAMED:
        if not findings(PRODUCT, line):
            failed.append("not named: " + line)
    for line in PASSED:
        if findings(PRODUCT, line):
            failed.append("named: " + line + " -> " + str(findings(PRODUCT, line)))
    for path, line in OWNED:
        if findings(path, line):
            failed.append("named in its owner " + path + ": " + line)
    for f in failed:
        print("check_copies_test: " + f, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
