// The loader of bar numbering and barline verification: keeps only the items
// those two need, and collects the texts that bar numbering shows.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::music {

// The project options that the loader compares number items with, as texts of
// KIVPROJ.PRO (the leading number of each counts; no number counts as 0).
struct NumberStyles {
    std::string barNumberSize;
    std::string barNumberFont;
    std::string pageNumberSize;
    std::string pageNumberFont;
};

// A text item that bar numbering shows.
struct BarText {
    std::int16_t staff = 0;
    float position = 0;
    std::string text;
};

// Loads `path` into `table` and `texts` (both emptied first). Keeps staves,
// barlines, rests with Par5 <= -2 and numbers in the bar- or page-number style;
// texts with 0 < Par4 < 10 and without "ossia" go to `texts`. The progress hook
// is called only in the modes "RENUM" and "EDIT". Gives the reader status; on a
// structural error the items stored so far stay.
ReadStatus LoadMusTable(MusicReader& reader, std::string_view path, std::string_view mode, const NumberStyles& styles,
                        ItemTable& table, std::vector<BarText>& texts, const LoadHooks& hooks = {});

// Appends the reader's current item; a full table ends the program with the
// bar-renumber wording of the table-full message.
void store_bar_item(const MusicReader& reader, ItemTable& table);

// SCORE's character codes in a text: "?s" becomes "ß", then "?-" becomes "-".
std::string ConvertTextCodes(std::string text);

}  // namespace kiv::music
