// Staves copied between two music files, File 1 and File 2 (staff 1 is the
// lowest). The first direction puts File 1's staves 1 to n on top of File 2's
// highest staff and rewrites File 2; the second puts File 2's top n staves
// under File 1's, which move up by n, and rewrites File 1. A moved staff above
// 32 ends the program before anything is written; a file that could not be
// read whole is never rewritten. A copy works on its own copy of the table, so
// whatever its end, the table stays as the qualification read File 2.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"
#include "common/tools/staff_shift.h"

#include <string>

namespace kivrip {

// One file as the qualification read it.
struct Qualified {
    int items = 0;
    kiv::tools::StaffRange staves;
    bool whole = false;  // read to its end
};

struct CopyOptions {
    float staves = 1;           // n
    float hi1 = 0, hi2 = 0;     // the highest staves of File 1 and File 2, as the panel shows them
    bool adaptBarlines = true;  // first direction: a copied barline ends at the new top staff
    bool equalDistance = true;  // first direction: every staff item's Par4 0
};

struct Copied {
    bool written = false;  // false: nothing copied and nothing written (the message has been shown)
    int count = 0;         // the items copied into the rewritten file
};

class StaffCopy {
public:
    StaffCopy();

    // Reads the file into the table (the last one qualified stays there).
    Qualified qualify(const std::string& path);
    // File 1 bottom to File 2 top; the table holds File 2, qualified, and is left so.
    Copied copy12(const std::string& file1, const std::string& file2, const CopyOptions& options);
    // File 2 top to File 1 bottom; the table holds File 2, qualified, and is left so.
    Copied copy21(const std::string& file1, const CopyOptions& options);

    const kiv::music::ItemTable& table() const { return table_; }

private:
    kiv::music::MusicReader reader_;
    kiv::music::ItemTable table_;
    kiv::music::TrailerInfo trailer2_;
    bool whole2_ = false;
};

// A copied barline (code 14) above File 2's old top staff that would reach
// above the new top staff `top` gets Par4 so that it ends there.
void adaptBarline(kiv::music::Item& barline, float oldTop, float top);

}  // namespace kivrip
