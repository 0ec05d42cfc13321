/*
 * Each search walks all rows of an ItemTable, picks items by their code and returns how many hits
 * it found, leaving the table as it is. Text searches see the item texts without their font
 * prefixes, while the font search keeps nothing but those prefixes. Numbers arrive as typed text
 * and are parsed here, then compared with the items' parameters.
 */
#include "content_matchers.h"

#include "platform/ascii_text.h"

#include "text_translation.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/cp1252.h"

#include <cmath>

namespace kivfind {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Replaces byte for byte, so the length and the positions in the text stay the same.
std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = kiv::platform::cp1252Upper(c);
    return out;
}

// Narrowed to float because 0.1 as a double is not equal to 0.1 as a float, and an exact
// comparison would miss.
float numberOf(std::string_view text) { return static_cast<float>(kiv::vbVal(text, kiv::ValRule::SettingsValue)); }

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range test is written as a
// negation so that a NaN, which fails every comparison, gives 0 too.
long rounded(double v) {
    double r = kiv::roundHalfEven(v);
    if (!(r >= -2147483647.0 && r <= 2147483647.0)) return 0;
    return static_cast<long>(r);
}

// The texts a Text search looks at: code-16 items in the chosen script, prefixes removed.
template <class F>
void eachSearchedText(const ItemTable& table, const TextOptions& options, F&& f) {
    for (const kiv::music::Item& item : table.rows()) {
        if (item.code() != kiv::music::kTextCode) continue;
        // Without a font list no text counts as a TimeScore text: a latin search then sees every
        // text item and the other one sees none.
        bool timeScore = options.fonts && isTimeScore(item.text, *options.fonts);
        if (timeScore == options.latin) continue;
        f(removeFont(item.text));
    }
}

// Whether the occurrence at `pos` of `length` characters is a whole word of `text`.
bool wholeWordAt(std::string_view text, size_t pos, size_t length) {
    // The start and the end of the text count as word boundaries.
    bool left = pos == 0 || !IsDigitAlpha(text[pos - 1]);
    size_t end = pos + length;
    bool right = end >= text.size() || !IsDigitAlpha(text[end]);
    return left && right;
}

// Include takes both kinds, Only just the outline fonts and Exclude just the others.
bool counted(Choice c, bool outline) {
    if (outline) return c == Choice::Include || c == Choice::Only;
    return c == Choice::Include || c == Choice::Exclude;
}

}  // namespace

// Only ASCII letters and digits count, so an accented letter is a word boundary.
bool IsDigitAlpha(char c) {
    char u = kiv::platform::asciiUpperOf(c);
    return digit(c) || (u >= 'A' && u <= 'Z');
}

// Drops "_dd" and "__dd", where d is a digit, and any other underscore by itself: "_01Allegro"
// gives "Allegro", "__12x" gives "x" and "a_b" gives "ab".
std::string removeFont(std::string_view t) {
    std::string out;
    for (size_t i = 0; i < t.size();) {
        if (t[i] != '_') {
            out += t[i++];
        } else if (i + 3 < t.size() && t[i + 1] == '_' && digit(t[i + 2]) && digit(t[i + 3])) {
            i += 4;
        } else if (i + 2 < t.size() && digit(t[i + 1]) && digit(t[i + 2])) {
            i += 3;
        } else {
            ++i;
        }
    }
    return out;
}

// The counterpart of removeFont(): each prefix becomes four characters, "10" or "11" and then its
// two digits, and the rest is dropped. "_01Al__12x" gives "10011112". The second character is 1
// for a double underscore.
std::string removeText(std::string_view t) {
    std::string out;
    for (size_t i = 0; i < t.size();) {
        if (t[i] == '_' && i + 2 < t.size() && digit(t[i + 1]) && digit(t[i + 2])) {
            out += "10" + std::string(t.substr(i + 1, 2));
            i += 3;
        } else if (t[i] == '_' && i + 3 < t.size() && t[i + 1] == '_' && digit(t[i + 2]) && digit(t[i + 3])) {
            out += "11" + std::string(t.substr(i + 2, 2));
            i += 4;
        } else {
            ++i;
        }
    }
    return out;
}

// With n = 15, the patterns "15", "?5" and "1?" match: 15 % 10 is 5, and 15 - 5 is 10. A pattern
// that is not two characters long matches nothing, so a single digit needs its leading zero.
bool equalFont(int n, std::string_view s) {
    if (s == "?\?") return true;
    if (s.size() != 2) return false;
    if (digit(s[0]) && digit(s[1])) return (s[0] - '0') * 10 + (s[1] - '0') == n;
    if (s[0] == '?') return digit(s[1]) && s[1] - '0' == n % 10;
    return digit(s[0]) && n - n % 10 == 10 * (s[0] - '0');
}

int matchingString(const ItemTable& table, std::string_view s, const TextOptions& options) {
    int count = 0;
    // An empty key would be found at position 0 again and again without shortening the text, and
    // the loop below would not end.
    if (s.empty()) return 0;
    std::string key = options.caseSensitive ? std::string(s) : folded(s);
    eachSearchedText(table, options, [&](std::string t) {
        if (!options.caseSensitive) t = folded(t);
        size_t from = 0;
        while (t.size() >= key.size()) {
            size_t pos = t.find(key, from);
            if (pos == std::string::npos) return;
            // An occurrence that is no whole word is passed over; the search goes on after its first character.
            if (options.wholeWord && !wholeWordAt(t, pos, key.size())) {
                from = pos + 1;
                continue;
            }
            ++count;
            // Cutting the text behind the hit keeps hits from overlapping: "aa" counts twice in
            // "aaaa", not three times.
            t.erase(0, pos + key.size());
            from = 0;
        }
    });
    return count;
}

int wildcardString(const ItemTable& table, std::string_view s, const TextOptions& options) {
    int count = 0;
    if (s.empty()) return 0;
    std::string key = options.caseSensitive ? std::string(s) : folded(s);
    eachSearchedText(table, options, [&](std::string t) {
        if (!options.caseSensitive) t = folded(t);
        // Unlike in matchingString(), hits may overlap, as the search moves on by one character:
        // "a?a" counts twice in "abaca".
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] != key[0]) continue;
            // Near the end of the text the piece is shorter than the key and so cannot equal it. A
            // "?" in the key is written over the character at its place, which makes the two agree
            // there.
            std::string w = t.substr(i, key.size());
            for (size_t k = 0; k < w.size(); ++k)
                if (key[k] == '?') w[k] = '?';
            if (w == key) ++count;
        }
    });
    return count;
}

int matchingFont(const ItemTable& table, std::string_view s, const FontOptions& options) {
    int count = 0;
    for (const kiv::music::Item& item : table.rows()) {
        if (item.code() == kiv::music::kTextCode && options.code10 != Choice::Only) {
            std::string groups = removeText(item.text);
            // Walks the groups of four from removeText(): the second character tells outline, the
            // last two are the font number. A text that changes font several times can count
            // several times.
            for (size_t g = 0; g + 4 <= groups.size(); g += 4) {
                int font = (groups[g + 2] - '0') * 10 + (groups[g + 3] - '0');
                if (equalFont(font, s) && counted(options.outline, groups[g + 1] == '1')) ++count;
            }
        }
        bool numbers = options.code10 == Choice::Include || options.code10 == Choice::Only;
        if (item.code() == kiv::music::kNumberCode && numbers && item.par[7] >= 1000) {
            // The last three digits hold the font: 1012 gives 12 and plain, 1112 gives 12 and
            // outline, because its hundreds digit is not zero.
            long m = rounded(item.par[7]) % 1000;
            if (equalFont(static_cast<int>(m % 100), s) && counted(options.outline, m / 100 != 0)) ++count;
        }
    }
    return count;
}

int countNumber(const ItemTable& table, const NumberOptions& o) {
    float lower = numberOf(o.lower);
    // An empty upper limit narrows the range to the one value in lower.
    float upper = o.upper.empty() ? lower : numberOf(o.upper);
    int count = 0;
    for (const kiv::music::Item& item : table.rows()) {
        if (item.code() != kiv::music::kNumberCode || !(lower <= item.par[5] && item.par[5] <= upper)) continue;
        if (!o.barPage) {
            float kind = item.par[8];
            // Plain numbers drop out as soon as either choice is Only. If both are, circled and
            // boxed numbers are counted together.
            bool plain = kind == 0 && o.circle != Choice::Only && o.box != Choice::Only;
            bool circled = kind == 1 && (o.circle == Choice::Include || o.circle == Choice::Only);
            bool boxed = kind == 2 && (o.box == Choice::Include || o.box == Choice::Only);
            if (plain || circled || boxed) ++count;
            continue;
        }
        long font = rounded(item.par[7]);
        // Page numbers are tested first. If the project gives bar numbers the same size and font,
        // such an item is treated as a page number and barInclude is not asked.
        if (item.par[6] == o.project.pageSize && font == o.project.pageFont) {
            if (o.pageInclude) ++count;
        } else if (item.par[6] == o.project.barSize && font == o.project.barFont) {
            if (o.barInclude) ++count;
        }
    }
    return count;
}

int countSymbol(const ItemTable& table, std::string_view s, bool code9, bool code11) {
    // The typed number is rounded to a whole one first, so "7.6" looks for 8.
    float v = static_cast<float>(rounded(kiv::vbVal(s, kiv::ValRule::SettingsValue)));
    int count = 0;
    for (const kiv::music::Item& item : table.rows()) {
        if (code9 && item.code() == kiv::music::kSymbolCode && item.par[5] == v) ++count;
        if (code11 && item.code() == kiv::music::kMemberCode && item.par[5] == v) ++count;
    }
    return count;
}

// The whole text must agree, including upper and lower case.
int countLibrary(const ItemTable& table, std::string_view s) {
    int count = 0;
    for (const kiv::music::Item& item : table.rows())
        if (item.code() == kiv::music::kMemberCode && item.text == s) ++count;
    return count;
}

int countPar1(const ItemTable& table, const Par1Options& o) {
    long k = rounded(kiv::vbVal(o.parNumber, kiv::ValRule::SettingsValue));
    // The number becomes an index into par, so anything outside 1 to 20 finds nothing.
    if (k < 1 || k > 20) return 0;
    double value = kiv::vbVal(o.parValue, kiv::ValRule::SettingsValue),
           margin = kiv::vbVal(o.margin, kiv::ValRule::SettingsValue);
    // Both limits belong to the range: 5 with a margin of 0.5 takes 4.5 to 5.5. A negative margin
    // puts low above high, and nothing matches.
    auto low = static_cast<float>(value - margin), high = static_cast<float>(value + margin);
    float code = numberOf(o.par1);
    int count = 0;
    for (const kiv::music::Item& item : table.rows()) {
        float p = item.par[static_cast<size_t>(k)];
        if (item.code() == code && low <= p && p <= high) ++count;
    }
    return count;
}

}  // namespace kivfind
