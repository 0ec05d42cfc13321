/*
 * Works in two passes over the same lines. prescan() notes line numbers, counts and copies of the
 * code that may move, movesOf() decides from them what can run in front of "g SCORE", leftWhole()
 * can still hold the file back, and convert() writes the output. Both passes number the lines from
 * 1 and hand them to their own eps::Sections in order, so a line number found by the first is
 * valid in the second. convert() must therefore get the lines and the FontChange that prescan()
 * got.
 */
#include "font_fixing.h"

#include "font_analysis.h"

#include "common/eps/eps_sections.h"
#include "common/eps/line_tokenizer.h"

#include <algorithm>
#include <cstdint>

namespace kivepsfx {
namespace eps = kiv::eps;

namespace {

using Tokens = std::vector<std::string_view>;

// The form is "/Name /Name acc ReE": a font re-encoded under its own name. A line that gives the
// new font another name does not count.
bool isReencoding(const Tokens& t) { return t.size() == 4 && t[0] == t[1] && t[2] == "acc" && t[3] == "ReE"; }

// The length test comes first, so front() and substr(1) have a character to work on, and
// "/Times-Bold" is no match for the font "Times".
bool selectsFrom(const Tokens& t, const FontChange& change) {
    return change.on && isFontSelection(t) && t[0].size() == change.from.size() + 1 && t[0].front() == '/' &&
           t[0].substr(1) == change.from;
}

// Only a line that holds one of these can be a re-encoding line ("ReE") or a
// font selection ("sf"): the other lines need no tokens.
bool mayMatch(std::string_view trimmed) {
    // A hit inside a longer word does no harm: the tests on the tokens decide.
    return trimmed.find("ReE") != std::string_view::npos || trimmed.find("sf") != std::string_view::npos;
}

// Call it only after isReencoding() has accepted the tokens, since it reads t[0] without asking
// whether there is one.
bool reencodes(const Tokens& t, std::string_view font) {
    return t[0].size() == font.size() + 1 && t[0].front() == '/' && t[0].substr(1) == font;
}

}  // namespace

Prescan prescan(const std::vector<eps::EpsLine>& lines, const FontChange& change, const PerLine& perLine) {
    Prescan p;
    bool inBlock = false;
    std::int32_t n = 0;
    Tokens t;
    eps::Sections sections;
    for (const eps::EpsLine& line : lines) {
        ++n;
        std::string_view trimmed = eps::trimBlanks(line.text);
        if (perLine) perLine(line.text.size());
        // Lines of a binary or data section are counted in n but not read: their bytes could look
        // like a string or brace that opens and would upset the definitions.
        if (sections.holds(trimmed)) continue;
        // Every program line has to pass through here in order, because the reader carries open
        // strings, procedures and scopes from one line to the next.
        p.definitions.line(line.text, n);
        if (mayMatch(trimmed)) {
            eps::tokenize(trimmed, t);
            if (isReencoding(t)) {
                p.reencode.emplace_back(trimmed);
                // The test for 0 keeps the first line found; convert() compares the two numbers to
                // see which font is re-encoded first.
                if (change.on && reencodes(t, change.to) && p.toReencodedAt == 0) p.toReencodedAt = n;
                if (change.on && reencodes(t, change.from) && p.fromReencodedAt == 0) p.fromReencodedAt = n;
            }
            if (selectsFrom(t, change)) ++p.fontUses;
        }
        if (trimmed == "g SCORE" && ++p.insertionPoints == 1) p.insertionLine = n;
        if (trimmed.starts_with("/CopyFont ")) {
            inBlock = true;
            p.blockStart = n;
            ++p.blocks;
        }
        // The start line has set inBlock just above and the end line clears it only below, so both
        // belong to the block.
        if (inBlock) p.block.emplace_back(trimmed);
        if (trimmed.starts_with("% this must")) {
            inBlock = false;
            p.blockEnd = n;
        }
    }
    p.unterminated = inBlock;
    if (sections.open()) p.openSection = sections.begin();
    return p;
}

// A FONTINIT block alone is no reason to convert a file: it takes a selection of the from font or
// a re-encoding line.
bool needsConversion(const Prescan& p, const FontChange& change) {
    return (change.on && p.fontUses >= 1) || !p.reencode.empty();
}

namespace {

bool hasBlock(const Prescan& p) { return p.blockStart > 0 && p.blockEnd >= p.blockStart; }

// The name is defined when the moved re-encoding lines run: its first
// definition lies before "g SCORE" or in the block that moves with them, and
// so does every name its value uses that the file defines. A name the file
// does not define belongs to the printer, unless it is `required`.
bool definedInTime(const Prescan& p, bool withBlock, std::string_view name, std::vector<std::string_view>& seen,
                   bool required) {
    // Ends the recursion when definitions use each other or themselves. True here only means no
    // new objection.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return true;
    seen.push_back(name);
    const Definition* d = p.definitions.first(name);
    if (!d) return !required;
    // A definition that a "begin"/"end" or "save"/"restore" around it undid before "g SCORE" is gone there.
    bool stands = d->undoneAt == 0 || d->undoneAt > p.insertionLine;
    bool placed =
        stands && (d->line < p.insertionLine || (withBlock && p.blockStart <= d->line && d->line <= p.blockEnd));
    if (!placed) return false;
    // Names inside a value are not required: "exch" has no definition in the file and is left to
    // the printer.
    return std::all_of(d->uses.begin(), d->uses.end(),
                       [&](const std::string& use) { return definedInTime(p, withBlock, use, seen, false); });
}

}  // namespace

Moves movesOf(const Prescan& p) {
    Moves moves;
    if (p.block.empty() && p.reencode.empty()) return moves;
    if (p.insertionPoints == 0) {
        moves.whyNot = "no line \"g SCORE\" to move the FONTINIT code to";
        return moves;
    }
    if (p.insertionPoints > 1) {
        moves.whyNot = "more than one line \"g SCORE\"";
        return moves;
    }
    // Several blocks keep only the blocks in place; the re-encoding lines may still move if their
    // names are defined without them.
    if (p.blocks > 1)
        moves.whyNot = "more than one FONTINIT block";
    else
        moves.block = hasBlock(p);
    if (p.reencode.empty()) return moves;
    std::vector<std::string_view> seen;
    // moves.block must be settled by now, since it decides whether definitions inside the block
    // count.
    moves.reencoding =
        definedInTime(p, moves.block, "acc", seen, true) && definedInTime(p, moves.block, "ReE", seen, true);
    // An earlier reason, such as several blocks, is kept.
    if (!moves.reencoding && !moves.whyNot)
        moves.whyNot =
            "the font re-encoding uses \"acc\" and \"ReE\", which are not defined before the line \"g SCORE\"";
    return moves;
}

// The order matters: an open section stops even a font replacement, while a replacement or a
// possible move of the re-encoding lines is enough to convert the file despite a reason in whyNot.
std::optional<std::string> leftWhole(const Prescan& p, const Moves& moves, const FontChange& change) {
    if (!p.openSection.empty()) return "the section \"" + p.openSection + "\" has no end line";
    if (change.on && p.fontUses >= 1) return std::nullopt;
    if (moves.reencoding) return std::nullopt;
    return moves.whyNot;
}

std::string convert(const std::vector<eps::EpsLine>& lines, const Prescan& p, const Moves& moves,
                    const FontChange& change, std::string_view date, std::string_view time, const PerLine& perLine) {
    // Added lines end as the first line does, or with CR LF if there is none to copy.
    const std::string_view end = !lines.empty() && !lines.front().end.empty() ? lines.front().end : "\r\n";
    const std::string trailerNote = "%%Trailer - Note that KivEpsFx modified font " + change.from + " to " + change.to +
                                    " " + std::to_string(p.fontUses) + " times.";
    // Where the from font is re-encoded, the to font that replaces it is too,
    // unless the file re-encodes it already by then (the moved lines keep their order).
    const bool toInTime = p.toReencodedAt != 0 && (p.fromReencodedAt == 0 || p.toReencodedAt < p.fromReencodedAt);
    const bool reencodeTo = change.on && p.fontUses >= 1 && !toInTime;
    const std::string toLine = "/" + change.to + " /" + change.to + " acc ReE";
    // The character after the name must be a blank or the end of the line, or "/Times" would also
    // match "/Times-Roman".
    auto reencodesFrom = [&](std::string_view line) {
        return reencodeTo && line.starts_with("/" + change.from) &&
               (line.size() == change.from.size() + 1 || line[change.from.size() + 1] == ' ');
    };
    std::string out;
    if (!lines.empty()) {
        const eps::EpsLine& last = lines.back();
        // The subtraction needs the texts of all lines to lie in one buffer; the 256 bytes leave
        // room for added lines.
        auto bytes = static_cast<std::size_t>(last.text.data() + last.text.size() - lines.front().text.data());
        out.reserve(bytes + last.end.size() + 256);
    }
    std::int32_t n = 0;
    Tokens t;
    std::string replaced;
    eps::Sections sections;
    // The mark goes in as line 4, or after the section that holds line 4.
    bool marked = false;
    auto mark = [&] {
        out.append("%%Postprocessed by KivEpsFx on ").append(date).append(" at ").append(time).append(end);
        marked = true;
    };
    for (const eps::EpsLine& line : lines) {
        ++n;
        if (perLine) perLine(line.text.size());
        std::string_view text = eps::trimBlanks(line.text);
        if (!marked && n >= 4 && !sections.open()) mark();
        if (sections.holds(text)) {
            eps::appendLine(out, line);
            continue;
        }
        bool copy = !(moves.block && p.blockStart <= n && n <= p.blockEnd);
        // The block goes first because it may define "acc" and "ReE", which the re-encoding lines
        // then run. The line "g SCORE" itself is copied further down.
        if (text == "g SCORE") {
            if (moves.block)
                for (const std::string& b : p.block) out.append(b).append(end);
            if (moves.reencoding)
                for (const std::string& r : p.reencode) {
                    out.append(r).append(end);
                    if (reencodesFrom(r)) out.append(toLine).append(end);
                }
        }
        bool reencoding = false;
        if (mayMatch(text)) {
            eps::tokenize(text, t);
            reencoding = isReencoding(t);
            // These lines were collected by prescan() and are written at "g SCORE", so a copy here
            // would run them twice.
            if (reencoding && moves.reencoding) copy = false;
            if (selectsFrom(t, change)) {
                replaced = "/" + change.to;
                // The tokens are joined with single blanks. The string lives outside the loop body
                // because text keeps pointing into it until the line is written.
                for (std::size_t i = 1; i < t.size(); ++i) replaced.append(" ").append(t[i]);
                text = replaced;
            }
        }
        if (text.starts_with("%%Trailer") && change.on && p.fontUses >= 1) text = trailerNote;
        if (!copy) continue;
        out.append(text).append(line.end);
        // A re-encoding line gets here only when those lines stay in place; moved ones had their
        // toLine at "g SCORE".
        if (reencoding && reencodesFrom(text)) out.append(toLine).append(line.end.empty() ? end : line.end);
    }
    // A section that held line 4 ran to the last line: the mark follows it.
    if (!marked && n >= 4) {
        // Without this the mark would continue the last line. A file of fewer than four lines gets
        // no mark.
        if (lines.back().end.empty()) out.append(end);
        mark();
    }
    return out;
}

// convert() writes the name behind a "/" without a check of its own. A blank or delimiter would
// end the name early there, so "Times Roman" and "Times/Roman" are refused.
bool validFontName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c <= ' ' || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos) return false;
    return true;
}

}  // namespace kivepsfx
