#include "font_fixing.h"

#include "font_analysis.h"

#include "tools/eps/line_tokenizer.h"

#include <cstdint>

namespace kivepsfx {
namespace eps = kiv::eps;

namespace {

bool isReencoding(const std::vector<std::string>& t) {
    return t.size() == 4 && t[0] == t[1] && t[2] == "acc" && t[3] == "ReE";
}

bool selectsFrom(const std::vector<std::string>& t, const FontChange& change) {
    return change.on && isFontSelection(t) && t[0] == "/" + change.from;
}

}  // namespace

Prescan prescan(const std::vector<eps::EpsLine>& lines, const FontChange& change, const PerLine& perLine) {
    Prescan p;
    bool inBlock = false;
    std::int32_t n = 0;
    for (const eps::EpsLine& line : lines) {
        ++n;
        std::string_view trimmed = eps::trimBlanks(line.text);
        std::vector<std::string> t = eps::stackLine(trimmed);
        if (isReencoding(t)) p.reencode.emplace_back(trimmed);
        if (selectsFrom(t, change)) ++p.fontUses;
        if (trimmed == "g SCORE") ++p.insertionPoints;
        if (trimmed.starts_with("/CopyFont ")) {
            inBlock = true;
            p.blockStart = n;
            ++p.blocks;
        }
        if (inBlock) p.block.emplace_back(trimmed);
        if (trimmed.starts_with("% this must")) {
            inBlock = false;
            p.blockEnd = n;
        }
        if (perLine) perLine(line.text.size());
    }
    p.unterminated = inBlock;
    return p;
}

bool needsConversion(const Prescan& p, const FontChange& change) {
    return (change.on && p.fontUses >= 1) || !p.reencode.empty();
}

std::optional<std::string> cannotConvert(const Prescan& p) {
    bool moves = !p.block.empty() || !p.reencode.empty();
    if (p.blocks > 1) return "more than one FONTINIT block";
    if (moves && p.insertionPoints == 0) return "no line \"g SCORE\" to move the FONTINIT code to";
    if (moves && p.insertionPoints > 1) return "more than one line \"g SCORE\"";
    return std::nullopt;
}

std::string convert(const std::vector<eps::EpsLine>& lines, const Prescan& p, const FontChange& change,
                    std::string_view date, std::string_view time, const PerLine& perLine) {
    const std::string end = !lines.empty() && !lines.front().end.empty() ? lines.front().end : "\r\n";
    bool hasBlock = p.blockStart > 0 && p.blockEnd >= p.blockStart;
    std::string out;
    std::int32_t n = 0;
    for (const eps::EpsLine& line : lines) {
        ++n;
        std::string text(eps::trimBlanks(line.text));
        bool copy = !(hasBlock && p.blockStart <= n && n <= p.blockEnd);
        if (n == 4) out += "%%Postprocessed by KivEpsFx on " + std::string(date) + " at " + std::string(time) + end;
        if (text == "g SCORE") {
            for (const std::string& b : p.block) out += b + end;
            for (const std::string& r : p.reencode) out += r + end;
        }
        std::vector<std::string> t = eps::stackLine(text);
        if (isReencoding(t)) copy = false;
        if (selectsFrom(t, change)) {
            text = "/" + change.to;
            for (std::size_t i = 1; i < t.size(); ++i) text += " " + t[i];
        }
        if (text.starts_with("%%Trailer") && change.on && p.fontUses >= 1)
            text = "%%Trailer - Note that KivEpsFx modified font " + change.from + " to " + change.to + " " +
                   std::to_string(p.fontUses) + " times.";
        if (copy) out += text + line.end;
        if (perLine) perLine(line.text.size());
    }
    return out;
}

bool validFontName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c <= ' ' || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos) return false;
    return true;
}

}  // namespace kivepsfx
