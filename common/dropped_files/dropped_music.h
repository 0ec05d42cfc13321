// IsValidMus: the structural walk by which a dropped music file is accepted.
// It is the suite's walk (common/music) with this row of options: items 11 and
// 16 carry text only when Par1 is exactly 11.0 or 16.0, an imported-EPS item
// (15) is walked as numbers, every other item's staff (Par2) must lie in
// 0 .. 100, a fractional Par1 passes silently, parameters past Par20 are walked
// over, and SCORE's FILES.TMP gets no headerless treatment.
#pragma once

#include "common/music/variants.h"

#include <string>
#include <string_view>

namespace kiv::dropped {

// The drop checker's row. It never writes; its writer keeps the walk's text rule.
const music::MusicVariant& droppedFilesMusic();

// The bytes of a file walk from the WordCount to the trailer (or to one word
// short of it) without a structural error. A file shorter than its WordCount
// says is not valid.
bool isValidMusic(std::string bytes);

// The file at `path` is a valid music file; false when it cannot be read.
bool IsValidMus(std::string_view path);

}  // namespace kiv::dropped
