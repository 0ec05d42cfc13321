// The font-prefix change of identical texts: every text item (code 16) whose
// text is "_" + the source font + the given text (trailing blanks aside) gets
// the target font in its prefix, in every file of the selection; each file is
// rewritten in place, without a backup. A file that could not be read whole is
// left as it was.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"

#include <optional>
#include <string>
#include <vector>

namespace kivedit2 {

struct FontChange {
    std::string text;           // without the font prefix
    std::string source = "50";  // two digits
    std::string target = "51";
};

// The first check the inputs fail, as its message; nullopt when they pass.
std::optional<std::string> refusal(const FontChange& change);

// Changes the qualifying texts of the table; gives how many.
int actualEdit(kiv::music::ItemTable& table, const FontChange& change);

class FontRun {
public:
    FontRun();
    // Every file in order; gives the final message.
    std::string run(const std::vector<std::string>& names, const FontChange& change);

private:
    kiv::music::MusicReader reader_;
    kiv::music::ItemTable table_;
};

}  // namespace kivedit2
