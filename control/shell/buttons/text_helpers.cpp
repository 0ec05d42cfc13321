/*
 * Works on Windows-1252 text byte by byte: lowercase() makes capitals small except at word starts,
 * and fldnr() cuts one tab-separated field out of a line.
 */
#include "control/shell/buttons/text_helpers.h"

#include "platform/ascii_text.h"

namespace kiv::shell {
namespace {

// The accented capitals and their small letters, at the same places (Windows-1252).
constexpr std::string_view kAccentedCapitals =
    "\xC0\xC1\xC2\xC4\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD2\xD3\xD4\xD6\xD9\xDA\xDB\xDC\xC3\xD1\xD5";
constexpr std::string_view kAccentedSmall =
    "\xE0\xE1\xE2\xE4\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF2\xF3\xF4\xF6\xF9\xFA\xFB\xFC\xE3\xF1\xF5";

constexpr int kCaseDistance = 'a' - 'A';  // a capital's code grows by 32 to its small letter

}  // namespace

std::string lowercase(std::string_view text) {
    std::string work(text);
    // Starting at 1 keeps the first character and leaves each one a predecessor to look at: "DE
    // LA" becomes "De La".
    for (std::size_t i = 1; i < work.size(); ++i) {
        char c = work[i];
        if (c >= 'A' && c <= 'Z') {
            if (work[i - 1] != ' ') work[i] = static_cast<char>(c + kCaseDistance);
        } else if (auto at = kAccentedCapitals.find(c); at != std::string_view::npos) {
            work[i] = kAccentedSmall[at];
        }
    }
    // Just the first dash is followed by a capital: "ANNE-MARIE-LOU" gives "Anne-Marie-lou".
    auto dash = work.find('-');
    if (dash != std::string::npos && dash + 1 < work.size()) {
        char& c = work[dash + 1];
        if (char capital = platform::asciiUpperOf(c); capital != c)
            c = capital;
        else if (auto at = kAccentedSmall.find(c); at != std::string_view::npos)
            c = kAccentedCapitals[at];
    }
    return work;
}

std::string fldnr(std::string_view text, int n) {
    std::string_view rest = text;
    // An empty rest still counts up, so the loop ends for an n past the last field: "a", tab, "b"
    // gives "b" for 2 and an empty string for 3.
    for (int counter = 1; counter < n;) {
        if (rest.empty() || rest.front() == '\t') ++counter;
        if (!rest.empty()) rest.remove_prefix(1);
    }
    return std::string(rest.substr(0, rest.find('\t')));
}

}  // namespace kiv::shell
