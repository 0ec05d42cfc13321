// The text listing of a music file (.PMX): one line per numeric item, two per
// text item, optionally with comment lines on the word count, each item's
// parameter count and the trailer; numbers in a tabular (fixed-width) or a
// condensed (shortest) form.
#pragma once

#include "control/maintenance/pmx_numbers.h"

#include "common/music/item_table.h"
#include "common/music/music_walk.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::maintenance {

std::string numericItemLine(const music::Item& item, NumberForm form);
// The item's prefix, staff and parameters, then its text.
std::vector<std::string> textItemLines(const music::Item& item, NumberForm form);

// The walk of the listing: text in codes exactly 11, 15 and 16, kept as
// stored; more than 20 parameters is a structural error; a trailer also where
// the file ends one word early.
const music::WalkOptions& listingWalk();

enum class ListingEnd {
    Whole,
    StructuralError,  // told to the user; the lines so far stay
    Unconvertible,    // a count word beyond 16 bits: the listing stops without a message
    Cancelled,
};

struct ListingOptions {
    NumberForm form = NumberForm::Condensed;
    bool comments = false;
    bool workFile = false;  // SCORE's FILES.TMP: no WordCount, no trailer
};

struct ListingHooks {
    std::function<void(int percent)> progress;
    std::function<bool()> cancelled;  // pending events run; true when the user cancelled
};

// Lists the bytes of `path` (nullopt: it could not be opened), appending the
// listing's lines, each ended by CR LF, to `text`.
ListingEnd listFile(std::string_view path, std::optional<std::string> bytes, const ListingOptions& options,
                    std::string& text, const ListingHooks& hooks = {});

// The listing's path: the input's folder and its name up to the first ".", then ".PMX".
std::string listingPath(std::string_view input);

}  // namespace kiv::maintenance
