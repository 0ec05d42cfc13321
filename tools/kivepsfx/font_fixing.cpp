#include "font_fixing.h"

#include "font_analysis.h"

#include "common/eps/line_tokenizer.h"

#include <cstdint>

namespace kivepsfx {
namespace eps = kiv::eps;

namespace {

using Tokens = std::vector<std::string_view>;

bool isReencoding(const Tokens& t) { return t.size() == 4 && t[0] == t[1] && t[2] == "acc" && t[3] == "ReE"; }

bool selectsFrom(const Tokens& t, const FontChange& change) {
    return change.on && isFontSelection(t) && t[0].size() == change.from.size() + 1 && t[0].front() == '/' &&
           t[0].substr(1) == change.from;
}

// Only a line that holds one of these can be a re-encoding line ("ReE", also
// in "/ReE"), a font selection ("sf") or a definition of "acc": the other
// lines need no tokens.
bool mayMatch(std::string_view trimmed) {
    return trimmed.find("ReE") != std::string_view::npos || trimmed.find("sf") != std::string_view::npos ||
           trimmed.find("/acc") != std::string_view::npos;
}

bool holds(const Tokens& t, std::string_view token) {
    for (std::string_view each : t)
        if (each == token) return true;
    return false;
}

}  // namespace

Prescan prescan(const std::vector<eps::EpsLine>& lines, const FontChange& change, const PerLine& perLine) {
    Prescan p;
    bool inBlock = false;
    std::int32_t n = 0;
    Tokens t;
    for (const eps::EpsLine& line : lines) {
        ++n;
        std::string_view trimmed = eps::trimBlanks(line.text);
        if (mayMatch(trimmed)) {
            eps::tokenize(trimmed, t);
            if (isReencoding(t)) p.reencode.emplace_back(trimmed);
            if (selectsFrom(t, change)) ++p.fontUses;
            if (p.accDefined == 0 && holds(t, "/acc")) p.accDefined = n;
            if (p.reeDefined == 0 && holds(t, "/ReE")) p.reeDefined = n;
        }
        if (trimmed == "g SCORE" && ++p.insertionPoints == 1) p.insertionLine = n;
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

namespace {

bool hasBlock(const Prescan& p) { return p.blockStart > 0 && p.blockEnd >= p.blockStart; }

// A name defined on line `defined` is there before the moved re-encoding lines
// run: defined before "g SCORE", or in the block, which is written before them.
bool definedInTime(const Prescan& p, std::int32_t defined) {
    if (defined == 0) return false;
    if (defined < p.insertionLine) return true;
    return hasBlock(p) && p.blockStart <= defined && defined <= p.blockEnd;
}

}  // namespace

std::optional<std::string> cannotConvert(const Prescan& p) {
    bool moves = !p.block.empty() || !p.reencode.empty();
    if (p.blocks > 1) return "more than one FONTINIT block";
    if (moves && p.insertionPoints == 0) return "no line \"g SCORE\" to move the FONTINIT code to";
    if (moves && p.insertionPoints > 1) return "more than one line \"g SCORE\"";
    if (!p.reencode.empty() && !(definedInTime(p, p.accDefined) && definedInTime(p, p.reeDefined)))
        return "the font re-encoding uses \"acc\" and \"ReE\", which are not defined before the line \"g SCORE\"";
    return std::nullopt;
}

std::string convert(const std::vector<eps::EpsLine>& lines, const Prescan& p, const FontChange& change,
                    std::string_view date, std::string_view time, const PerLine& perLine) {
    const std::string_view end = !lines.empty() && !lines.front().end.empty() ? lines.front().end : "\r\n";
    const bool block = hasBlock(p);
    const std::string trailerNote = "%%Trailer - Note that KivEpsFx modified font " + change.from + " to " + change.to +
                                    " " + std::to_string(p.fontUses) + " times.";
    std::string out;
    if (!lines.empty()) {
        const eps::EpsLine& last = lines.back();
        auto bytes = static_cast<std::size_t>(last.text.data() + last.text.size() - lines.front().text.data());
        out.reserve(bytes + last.end.size() + 256);
    }
    std::int32_t n = 0;
    Tokens t;
    std::string replaced;
    for (const eps::EpsLine& line : lines) {
        ++n;
        std::string_view text = eps::trimBlanks(line.text);
        bool copy = !(block && p.blockStart <= n && n <= p.blockEnd);
        if (n == 4) {
            out.append("%%Postprocessed by KivEpsFx on ").append(date).append(" at ").append(time).append(end);
        }
        if (text == "g SCORE") {
            for (const std::string& b : p.block) out.append(b).append(end);
            for (const std::string& r : p.reencode) out.append(r).append(end);
        }
        if (mayMatch(text)) {
            eps::tokenize(text, t);
            if (isReencoding(t)) copy = false;
            if (selectsFrom(t, change)) {
                replaced = "/" + change.to;
                for (std::size_t i = 1; i < t.size(); ++i) replaced.append(" ").append(t[i]);
                text = replaced;
            }
        }
        if (text.starts_with("%%Trailer") && change.on && p.fontUses >= 1) text = trailerNote;
        if (copy) out.append(text).append(line.end);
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
