/*
 * Recases a text byte by byte in Windows-1252 and cuts one field out of a tab-separated line;
 * neither function keeps state between calls.
 */
#include "name_case.h"

namespace kiv::shell {
namespace {

// The 23 accented capitals and their small letters, in Windows-1252.
constexpr std::string_view kAccentedCapitals = "\xC0\xC1\xC2\xC4\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD2\xD3\xD4\xD6"
                                               "\xD9\xDA\xDB\xDC\xC3\xD1\xD5";
constexpr std::string_view kAccentedSmall = "\xE0\xE1\xE2\xE4\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF2\xF3\xF4\xF6"
                                            "\xF9\xFA\xFB\xFC\xE3\xF1\xF5";

}  // namespace

std::string lowercase(std::string_view text) {
    std::string work(text);
    for (std::size_t i = 1; i < work.size(); ++i) {
        char& c = work[i];
        if (c >= 'A' && c <= 'Z') {
            if (work[i - 1] != ' ') c = static_cast<char>(c + ('z' - 'Z'));
        } else if (auto at = kAccentedCapitals.find(c); at != std::string_view::npos) {
            // The two tables must keep the same order, since the position found in one picks the
            // letter in the other.
            c = kAccentedSmall[at];
        }
    }
    auto dash = work.find('-');
    if (dash != std::string::npos && dash + 1 < work.size() && work[dash + 1] >= 'a' && work[dash + 1] <= 'z')
        work[dash + 1] = static_cast<char>(work[dash + 1] - ('z' - 'Z'));
    return work;
}

std::string fldnr(std::string_view text, int n) {
    std::string_view rest = text;
    for (int field = 1; field < n;) {
        // The count also advances on an empty rest, so the loop ends when the text has too few
        // fields: "A\tB" with n = 3 gives an empty string.
        if (rest.empty() || rest.front() == '\t') ++field;
        if (!rest.empty()) rest.remove_prefix(1);
    }
    return std::string(rest.substr(0, rest.find('\t')));
}

}  // namespace kiv::shell
