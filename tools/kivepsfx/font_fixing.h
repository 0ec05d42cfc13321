// The fixing run of KivEpsFx on one EPS file: the FONTINIT block that SCORE
// embeds and the font re-encoding lines move in front of the line "g SCORE",
// one font can be replaced by another in every font selection (noted in the
// trailer), and the file is marked as post-processed. A file that needs none
// of this, or whose only change would be a move that cannot be made, is left
// as it is.
#pragma once

#include "top_definitions.h"

#include "common/eps/eps_lines.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivepsfx {

struct FontChange {
    bool on = true;    // "Change font from" (it cannot be cleared)
    std::string from;  // font names without their "/"
    std::string to;
};

struct Prescan {
    std::vector<std::string> block;     // the FONTINIT block's lines, trimmed
    std::vector<std::string> reencode;  // the re-encoding lines, trimmed
    std::int32_t blockStart = 0, blockEnd = 0;
    int blocks = 0;
    bool unterminated = false;       // a block without its "% this must" line
    int fontUses = 0;                // font selections of the from font
    int insertionPoints = 0;         // lines "g SCORE"
    std::int32_t insertionLine = 0;  // the first of them
    // The first re-encoding lines of the to font and of the from font; 0: none.
    std::int32_t toReencodedAt = 0, fromReencodedAt = 0;
    // A "%%BeginBinary:" or "%%BeginData:" line without its end line; empty: none.
    std::string openSection;
    TopDefinitions definitions;
};

// What moves in front of "g SCORE": the block, the re-encoding lines, both or
// neither. Code that would not run there stays where it is.
struct Moves {
    bool block = false;
    bool reencoding = false;
    std::optional<std::string> whyNot;  // why code that would move stays in place
};

using PerLine = std::function<void(std::size_t length)>;

Prescan prescan(const std::vector<kiv::eps::EpsLine>& lines, const FontChange& change, const PerLine& perLine = {});
bool needsConversion(const Prescan& p, const FontChange& change);
// The re-encoding lines move only when "acc" and "ReE", and every name their
// definitions use, are defined before "g SCORE" or in the block that moves.
Moves movesOf(const Prescan& p);
// Why a file that needs conversion is left as it is: nothing to do but a move
// that cannot be made, or a data section the copy cannot tell the end of.
// Nullopt when it is converted.
std::optional<std::string> leftWhole(const Prescan& p, const Moves& moves, const FontChange& change);
// The converted file: every line trimmed but those of binary and data
// sections, which are copied byte for byte; every line end as read. Where the
// from font is re-encoded, the to font is re-encoded too.
std::string convert(const std::vector<kiv::eps::EpsLine>& lines, const Prescan& p, const Moves& moves,
                    const FontChange& change, std::string_view date, std::string_view time,
                    const PerLine& perLine = {});

// A font name that can stand after a "/" in PostScript: no blank, no delimiter.
bool validFontName(std::string_view name);

}  // namespace kivepsfx
