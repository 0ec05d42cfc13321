/*
 * Tests single text answers and brings them to one form, without reading or changing any control.
 * A check answers with a Checked pair: the flag says whether the text passed, the text is what the
 * field may take. sizeWithMark and lyricsSize build on ValidateSizeValue, so a change to its
 * bounds reaches both.
 */
#include "option_checks.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

#include <cmath>

namespace kiv::services {
namespace {

// Infinity equals its own floor, so it has to be ruled out first.
bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

bool inFontRanges(double v) { return (v >= 0 && v <= 199) || (v >= 1000 && v <= 1199); }

bool suffixCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

Checked ValidateFontNumber(std::string_view text) {
    if (!isNumericText(text)) return {false, "0"};
    double v = vbVal(text);
    if (!isWhole(v) || !inFontRanges(v)) return {false, "0"};
    return {true, vbPlain(v == 0 ? 0.0 : v)};  // "-0" is 0
}

Checked ValidateTextPrefix(std::string_view text) {
    if (text.find(',') != std::string_view::npos) return {false, "_00"};
    std::string t(text);
    // Just one mark goes: "__5" becomes "_5", which is no number.
    if (!t.empty() && t.front() == '_') t.erase(0, 1);
    while (t.size() < 2) t = "0" + t;
    if (!isNumericText(t)) return {false, "_00"};
    double v = vbVal(t);
    if (!isWhole(v) || v < 0 || v > 99) return {false, "_00"};
    std::string digits = vbPlain(v == 0 ? 0.0 : v);
    return {true, (v <= 9 ? "_0" : "_") + digits};
}

Checked ValidateSizeValue(std::string_view text) {
    std::string t(text);
    if (!t.empty() && t.front() == '.') t = "0" + t;
    if (!isNumericText(t)) return {false, "1"};
    double v = vbVal(t);
    if (!(v > 0 && v < 10)) return {false, "1"};
    return {true, t};
}

Checked sizeWithMark(std::string_view text) {
    Checked size = ValidateSizeValue(text);
    return {size.accepted, vbPlain(200 + vbVal(size.text))};
}

Checked lyricsSize(std::string_view text) {
    // vbVal reads the leading number, so "-1.5pt" counts as negative and stays whole.
    if (vbVal(text) < 0) return {true, std::string(text)};
    return ValidateSizeValue(text);
}

Checked pageNumberLength(std::string_view text) {
    double whole = std::trunc(vbVal(text));
    if (!(whole >= 1 && whole <= 7)) return {false, "2"};  // NaN too
    return {true, vbPlain(whole)};
}

Checked preferredSuffix(std::string_view text) {
    // Blanks go before the cut; cutting "  mus " first would leave only "M".
    std::string s = upperCase(trimBlanks(text).substr(0, 3));
    for (char c : s)
        if (!suffixCharacter(c)) return {false, s};
    return {true, s};
}

}  // namespace kiv::services
