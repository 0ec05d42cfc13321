// SCORE's codes for accented and special characters in texts ("%%a", "<<e",
// "~n", ...) turned into their Windows (1252) characters for the lyrics report.
#pragma once

#include <string>
#include <string_view>

namespace kivxlyr {

// Every code of the table, row by row in its order, replaced wherever it stands;
// a replacement may join its neighbours into a code of a later row.
std::string translateScoreToInternal(std::string_view text);

// Every occurrence of `from` replaced by `to`, searching again from the start after each.
std::string charReplace(std::string text, std::string_view from, std::string_view to);

}  // namespace kivxlyr
