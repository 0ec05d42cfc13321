/*
 * Collects which fonts the lines of EPS files select and which characters each font shows, then
 * lays both out as text tables. A caller starts a file, passes its lines as tokens in file order,
 * and asks for the report after the last file. Order matters because a shown text is credited to
 * the font selected last in the same file. Fonts and files are kept once in order of first
 * selection, and their places in those lists form the pairs behind both cross-reference tables.
 */
#include "font_analysis.h"

#include "common/eps/eps_services.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace kivepsfx {
namespace {

bool numeric(std::string_view s) { return kiv::isNumericText(s); }

// Pads on the left and never cuts, so a name longer than the width pushes the rest of its row to
// the right.
std::string right(std::string_view text, std::size_t width) {
    return std::string(text.size() < width ? width - text.size() : 0, ' ') + std::string(text);
}

// While the text holds "\\" + c, its first one becomes c (each step shortens the text).
void unescape(std::string& text, char c) {
    const char escaped[] = {'\\', c, '\0'};
    for (std::size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped)) text.erase(at, 1);
}

}  // namespace

// The closing bracket has to cling to the last number: "/Symbol f [ 12 0 0 12 0 0] mkf sf" gives
// 11 tokens with "0]" as t[8]. The size is tested first, which makes the indexes valid.
bool isFontSelection(const std::vector<std::string_view>& t) {
    return t.size() == 11 && t[1] == "f" && t[2] == "[" && t[9] == "mkf" && t[10] == "sf";
}

std::optional<std::string> shownText(std::string_view token) {
    // The length test keeps a lone "(" from reaching substr with a negative length.
    if (token.size() < 2 || token.front() != '(' || token.back() != ')') return std::nullopt;
    std::string text(token.substr(1, token.size() - 2));
    unescape(text, '(');
    unescape(text, ')');
    return text;
}

std::string reportFileName(std::string_view path) {
    // "C:\EPS\PAGE0012.EPS" loses ".EPS" and then its folders, leaving "PAGE0012". A path of fewer
    // than four characters gives an empty name.
    std::string name(path.substr(0, path.size() >= 4 ? path.size() - 4 : 0));
    std::size_t slash = name.rfind('\\');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void FontUsage::startFile(std::string path) {
    file_ = reportFileName(path);
    fileIndex_ = kNone;
    fontIndex_ = kNone;
}

bool FontUsage::mayRecord(std::string_view trimmed) {
    // The three forms end with their last token, "show", "sf" or "aw". A last
    // token ends the trimmed line, or only blanks and a comment follow it.
    return trimmed.ends_with("show") || trimmed.ends_with("sf") || trimmed.ends_with("aw") ||
           (!trimmed.empty() && std::memchr(trimmed.data(), '%', trimmed.size()) != nullptr);
}

void FontUsage::line(const std::vector<std::string_view>& t) {
    if (t.size() == 6 && numeric(t[0]) && numeric(t[1]) && t[2] == "m" && t[3] == "save" && t[5] == "show") {
        if (auto text = shownText(t[4])) storeFontChars(*text);
    } else if (isFontSelection(t)) {
        storeFont(t[0]);
    } else if (t.size() == 11 && t[2] == "m" && t[3] == "save" && t[10] == "aw") {
        if (auto text = shownText(t[9])) storeFontChars(*text);
    }
}

void FontUsage::storeFont(std::string_view font) {
    // The selection names the font with its "/".
    std::string_view name = font.substr(1);
    auto known = std::find_if(fonts_.begin(), fonts_.end(), [&](const FontChars& f) { return f.name == name; });
    // Taken before push_back, which may invalidate the iterator; for a new font the distance to
    // the end is already the place it is about to get.
    fontIndex_ = static_cast<std::size_t>(known - fonts_.begin());
    if (known == fonts_.end()) fonts_.push_back({std::string(name), {}, {}});
    if (fileIndex_ == kNone) {
        // Runs at the file's first selection only, so a file without one gets no column. Two paths
        // with the same report name share one entry.
        auto [at, added] = fileIndexes_.try_emplace(file_, files_.size());
        if (added) files_.push_back(file_);
        fileIndex_ = at->second;
    }
    pairs_.insert({fileIndex_, fontIndex_});
}

void FontUsage::storeFontChars(std::string_view text) {
    // Text shown before the file selects a font belongs to no font.
    if (fontIndex_ == kNone) return;
    FontChars* font = &fonts_[fontIndex_];
    // An escape goes in as a unit and anything else byte by byte: "\141\050a\051" adds three
    // escapes and the plain "a".
    while (!text.empty()) {
        if (text.front() == '\\' && kiv::eps::IsDigits(text.substr(1, 3))) {
            std::string escape(text.substr(0, 4));
            text.remove_prefix(escape.size());
            if (font->escapes.find(escape) == std::string::npos) font->escapes += escape;
        } else {
            if (font->plain.find(text.front()) == std::string::npos) font->plain += text.front();
            text.remove_prefix(1);
        }
    }
}

bool FontUsage::pair(std::size_t file, std::size_t font) const { return pairs_.contains({file, font}); }

// Going through the byte values puts bytes above 127 after the ASCII ones, whether or not char is
// signed.
std::string sortString1(std::string_view text) {
    std::string out;
    for (int c = 0; c < 256; ++c)
        if (text.find(static_cast<char>(c)) != std::string_view::npos) out += static_cast<char>(c);
    return out;
}

// Counts in decimal but compares as text, so every octal escape from \000 to \377 is met in rising
// order. "\9" lacks three digits and "\400" lies past the end, so both are dropped.
std::string sortString2(std::string_view text) {
    std::string out;
    for (int n = 0; n <= 377; ++n) {
        char group[8];
        std::snprintf(group, sizeof group, "\\%03d", n);
        if (text.find(group) != std::string_view::npos) out += group;
    }
    return out;
}

// The count comes from the caller and can exceed the columns shown, since files without a font
// selection have none. Each mark stands at the left edge of its column, while the heading above it
// is aligned right.
std::vector<std::string> FontUsage::report(int filesProcessed) const {
    std::vector<std::string> out{"", "Cross reference - files per font", "--------------------------------"};
    std::string header(29, ' ');
    for (const std::string& file : files_) header += right(file, 10);
    out.push_back(header);
    for (std::size_t font = 0; font < fonts_.size(); ++font) {
        std::string row = right(fonts_[font].name, 29);
        for (std::size_t file = 0; file < files_.size(); ++file)
            row.append(1, pair(file, font) ? 'x' : '-').append(9, ' ');
        out.push_back(row);
    }
    out.insert(out.end(), {"", "", "Cross reference - fonts per file", "--------------------------------"});
    header = std::string(10, ' ');
    for (const FontChars& font : fonts_) header += right(font.name, 29);
    out.push_back(header);
    for (std::size_t file = 0; file < files_.size(); ++file) {
        std::string row = right(files_[file], 10);
        for (std::size_t font = 0; font < fonts_.size(); ++font)
            row.append(1, pair(file, font) ? 'x' : '-').append(28, ' ');
        out.push_back(row);
    }
    out.insert(out.end(), {"", "Character usage per font", "------------------------"});
    for (const FontChars& font : fonts_) {
        out.push_back("     " + font.name);
        out.push_back("     " + std::string(font.name.size(), '='));
        if (std::string plain = sortString1(font.plain); !plain.empty()) out.push_back("     " + plain);
        if (std::string escapes = sortString2(font.escapes); !escapes.empty()) out.push_back("     " + escapes);
        out.push_back("");
    }
    out.push_back("Number of files processed . . . . . . . " + std::to_string(filesProcessed) + " ");
    return out;
}

}  // namespace kivepsfx
