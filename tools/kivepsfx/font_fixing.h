// The fixing run of KivEpsFx on one EPS file: the FONTINIT block that SCORE
// embeds and the font re-encoding lines move in front of the line "g SCORE",
// one font can be replaced by another in every font selection (noted in the
// trailer), and the file is marked as post-processed. A file that needs none
// of this, or whose layout the move cannot handle, is left as it is.
#pragma once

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
    // Where the names a re-encoding line uses, "acc" and "ReE", are first
    // defined (the line that holds "/acc" or "/ReE" as a token); 0: nowhere.
    std::int32_t accDefined = 0, reeDefined = 0;
};

using PerLine = std::function<void(std::size_t length)>;

Prescan prescan(const std::vector<kiv::eps::EpsLine>& lines, const FontChange& change, const PerLine& perLine = {});
bool needsConversion(const Prescan& p, const FontChange& change);
// Why a file that needs conversion is left as it is; nullopt when it can be
// converted. The re-encoding lines move in front of "g SCORE" only when what
// they use is defined before that line or moves with them in the block.
std::optional<std::string> cannotConvert(const Prescan& p);
// The converted file: every line trimmed, every line end as read.
std::string convert(const std::vector<kiv::eps::EpsLine>& lines, const Prescan& p, const FontChange& change,
                    std::string_view date, std::string_view time, const PerLine& perLine = {});

// A font name that can stand after a "/" in PostScript: no blank, no delimiter.
bool validFontName(std::string_view name);

}  // namespace kivepsfx
