// Rewriting a music file from an item table. The file is replaced atomically:
// whatever fails, the old file stays whole. A table the format cannot hold is
// refused before the target is touched.
#pragma once

#include "common/music/files_tmp.h"
#include "common/music/item_table.h"
#include "common/music/music_encode.h"
#include "common/music/music_messages.h"
#include "common/music/music_walk.h"
#include "platform/files.h"

#include <string_view>

namespace kiv::music {

struct MusicVariant;

// Which values of the input's trailer a program writes back.
struct TrailerPolicy {
    bool keepCreator = true;  // else 0
    bool keepUnits = true;    // else inches
};

// Every message ends the program. Field {path} is the target, {item} the row,
// {value} the code of a refused item.
struct WriterOptions {
    EncodeOptions encode;  // its headerless flag is set from the target's name
    FilesTmpRule filesTmp = FilesTmpRule::Never;
    TrailerPolicy trailer;
    platform::Message readOnly;  // empty: a read-only target fails as an open failure does
    platform::Message openFailed;
    platform::Message zeroItem;      // an item whose Par1 is 0
    platform::Message invalidCode;   // an item whose Par1 is outside 1 .. 18
    platform::Message tooManyWords;  // more than 32767 words
    // Replace: the target is a name of the program's own, and a symbolic link
    // there gives way to the file instead of having the file it names rewritten.
    platform::AtLink atLink = platform::AtLink::WriteThrough;
};

struct WriteOutcome {
    bool written = false;  // false only for an empty table: nothing is written
    int itemsWritten = 0;
    int wordCount = 0;
    int offStaffRows = 0;  // rows that the staff order left out
};

// The trailer values the policy takes from `source` (the trailer the reader left).
TrailerValues trailerValues(const TrailerPolicy& policy, const TrailerInfo& source);

// Writes the table to `path` by the row's writer options, its items carrying
// text by the rule the row's reader reads them by. Code-16 items get Par12 =
// their text length when the options say so. Returns only when the file was
// written or the table is empty.
WriteOutcome writeFile(std::string_view path, ItemTable& table, const TrailerInfo& source, const MusicVariant& row);

}  // namespace kiv::music
