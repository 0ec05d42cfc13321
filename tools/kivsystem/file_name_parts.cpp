/*
 * Cuts a page file's name into parts by scanning the upper-case bare name, the name part from the
 * front, the number and page letters from the end of the stem. Each part is found independently,
 * so parts can overlap: VIOLIN.MUS gives VIOLIN as both name and page. The letter test covers A to
 * Z only and relies on the upper-casing.
 */
#include "file_name_parts.h"

#include "common/file_paths.h"
#include "common/strings.h"

namespace kivsystem {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return c >= 'A' && c <= 'Z'; }

std::string bareName(std::string_view path) { return kiv::withoutPath(kiv::upperCase(path)); }

// The bare name before its first ".".
std::string stem(std::string_view path) {
    std::string t = bareName(path);
    return t.substr(0, t.find('.'));
}

}  // namespace

int IsGroupOfDigits(std::string_view path) {
    std::string t = bareName(path);
    // The first character is passed over whatever it is; an empty name starts at 0 and yields 1.
    size_t i = t.empty() ? 0 : 1;
    while (i < t.size() && digit(t[i])) ++i;
    while (i < t.size() && !digit(t[i])) ++i;
    return i < t.size() ? 2 : 1;
}

std::string extractPartName(std::string_view path) {
    std::string t = stem(path);
    size_t i = 0;
    // Leading digits join the name only if more digits follow: 01VIOLIN0003 gives 01VIOLIN, but
    // 0003B gives an empty name.
    if (IsGroupOfDigits(t) == 2 && !t.empty() && digit(t[0]))
        while (i < t.size() && digit(t[i])) ++i;
    while (i < t.size() && (letter(t[i]) || t[i] == '-' || t[i] == '$' || t[i] == '_')) ++i;
    return t.substr(0, i);
}

std::string extractPartNumb(std::string_view path) {
    std::string t = stem(path);
    size_t end = t.size();
    while (end > 0 && letter(t[end - 1])) --end;
    size_t begin = end;
    while (begin > 0 && digit(t[begin - 1])) --begin;
    return t.substr(begin, end - begin);
}

std::string extractPartPage(std::string_view path) {
    std::string t = stem(path);
    size_t begin = t.size();
    while (begin > 0 && letter(t[begin - 1])) --begin;
    return t.substr(begin);
}

std::string extractPartSuff(std::string_view path) {
    std::string t = bareName(path);
    size_t dot = t.find('.');
    return dot == std::string::npos ? std::string() : t.substr(dot);
}

}  // namespace kivsystem
