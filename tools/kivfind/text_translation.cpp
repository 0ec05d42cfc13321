/*
 * Rewrites a Windows-1251 string in SCORE's letters and text codes, and tells from the font
 * prefixes of a stored text whether it is set in a TimeScore font. The rewrite walks its input
 * once from left to right: blanks, runs in font 00 and ready-made two-character codes pass
 * unchanged, and the rest goes byte by byte through a 256-entry table. That lookup comes last, so
 * a "!" or "?" is translated on its own only when it doesn't open a code.
 */
#include "text_translation.h"

#include <array>
#include <cstring>

namespace kivfind {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The output of each Windows-1251 code; nullptr gives a blank.
const std::array<const char*, 256>& translationTable() {
    // Built on the first call and shared by later ones. The bare pointers stay valid because they
    // point at string literals.
    static const std::array<const char*, 256> table = [] {
        std::array<const char*, 256> t{};
        struct Entry {
            unsigned char code;
            const char* out;
        };
        static const Entry entries[] = {
            {0xE0, "a"},     {0xC0, "A"},     {0xE1, "b"},     {0xC1, "B"},     {0xE2, "v"},  {0xC2, "V"},
            {0xE3, "g"},     {0xC3, "G"},     {0xE4, "d"},     {0xC4, "D"},     {0xE5, "e"},  {0xC5, "E"},
            {0xE6, "w"},     {0xC6, "W"},     {0xE7, "z"},     {0xC7, "Z"},     {0xE8, "i"},  {0xC8, "I"},
            {0xE9, "j"},     {0xC9, "J"},     {0xEA, "k"},     {0xCA, "K"},     {0xEB, "l"},  {0xCB, "L"},
            {0xEC, "m"},     {0xCC, "M"},     {0xED, "n"},     {0xCD, "N"},     {0xEE, "o"},  {0xCE, "O"},
            {0xEF, "p"},     {0xCF, "P"},     {0xF0, "r"},     {0xD0, "R"},     {0xF1, "s"},  {0xD1, "S"},
            {0xF2, "t"},     {0xD2, "T"},     {0xF3, "u"},     {0xD3, "U"},     {0xF4, "f"},  {0xD4, "F"},
            {0xF5, "h"},     {0xD5, "H"},     {0xF6, "c"},     {0xD6, "C"},     {0xF7, "q"},  {0xD7, "Q"},
            {0xF8, "?E"},    {0xD8, "!p"},    {0xF9, "!g"},    {0xD9, "!m"},    {0xFA, "?o"}, {0xDA, "!q"},
            {0xFB, "y"},     {0xDB, "Y"},     {0xFC, "!h"},    {0xDC, "?O"},    {0xFE, "?t"}, {0xDE, "?s"},
            {0xFF, "x"},     {0xDF, "X"},     {0xB8, "%%e"},   {0xA8, "%%E"},   {0xFD, "$"},  {0xDD, "@"},
            {0x27, "!8"},    {0x7E, "\\332"}, {0x5E, "\\330"}, {0x7B, "?{"},    {0x7D, "?}"}, {0x5B, "?["},
            {0x5D, "?]"},    {0x60, "\\301"}, {0xB9, "#"},     {0x5F, "\\331"}, {0x96, "!n"}, {0x8A, "\\333"},
            {0xA5, "\\334"}, {0x8C, "\\335"}, {0x7C, "?|"},    {0x5C, "?\\"},
        };
        for (const Entry& e : entries) t[e.code] = e.out;
        // Digits and punctuation that stand for themselves.
        static const char* const selves[] = {"0", "1", "2", "3",  "4", "5", "6", "7", "8", "9", "-", ";", "=",
                                             ".", "!", "/", "\"", ":", "?", "(", ")", ",", "+", "<", ">", "*"};
        for (const char* s : selves) t[static_cast<unsigned char>(s[0])] = s;
        return t;
    }();
    return table;
}

}  // namespace

// strchr also finds the terminating zero of its list, so a zero byte must be ruled out first.
bool IsDiadExclamation(char c) { return digit(c) || (c != 0 && std::strchr("aAdDefghijklmnpqsSyzZ", c) != nullptr); }

bool IsDiadQuestionmark(char c) {
    return c != 0 && std::strchr(
                         "01238"
                         "9aAcdeEflLmoOrst\\|[]{}-",
                         c) != nullptr;
}

std::string translateInputToScore(std::string_view s) {
    std::string r;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // A "!" or "?" as the last byte has no partner and falls through to the table. "!g" passes
        // whole; in "!b" the mark stands alone and the b, which has no entry, becomes a blank.
        bool diad = i + 1 < s.size() &&
                    ((c == '!' && IsDiadExclamation(s[i + 1])) || (c == '?' && IsDiadQuestionmark(s[i + 1])));
        if (c == ' ') {
            r += ' ';
            ++i;
        } else if (s.substr(i, 3) == "_00") {
            // A run in font 00 is copied as it stands, up to the next prefix.
            r += "_00";
            i += 3;
            while (i < s.size() && s[i] != '_') r += s[i++];
            if (i < s.size()) {
                // At the end of the input the prefix may be shorter than three characters, and
                // only the digits it has are tested. One with a non-digit is not consumed here, so
                // the main loop translates its underscore to \331.
                std::string_view prefix = s.substr(i, 3);
                bool digits = true;
                for (char d : prefix.substr(1)) digits = digits && digit(d);
                if (digits) {
                    r += prefix;
                    i += prefix.size();
                }
            }
        } else if (diad) {
            r += s.substr(i, 2);
            i += 2;
        } else {
            // Where char is signed, a byte such as 0xE0 would be a negative index without the
            // cast.
            const char* out = translationTable()[static_cast<unsigned char>(c)];
            r += out ? out : " ";
            ++i;
        }
    }
    return r;
}

bool isTimeScore(std::string_view t, const kiv::score_files::FontNameTable& fonts) {
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (t[i] == '_' && digit(t[i + 1]) && digit(t[i + 2])) {
            int n = (t[i + 1] - '0') * 10 + (t[i + 2] - '0');
            if (fonts[static_cast<size_t>(n)].find("TimeScore") != std::string::npos) return true;
            // Together with the loop's own step this passes the whole prefix. An underscore
            // without two digits advances by one only, so "__07" is still recognised from its
            // second underscore.
            i += 2;
        }
    }
    return false;
}

}  // namespace kivfind
