/*
 * Reads two music files and writes one of them with staves of the other added. qualify keeps the
 * table, trailer and whole flag of the last file it read, which must be File 2 when a copy starts.
 * copy12 puts shifted items of File 1 on a copy of that table and rewrites File 2; copy21 keeps
 * the top staves of that table, adds File 1 pushed up and rewrites File 1. Both read File 1 again
 * through reader_.
 */
#include "staff_copy.h"

#include "kivrip_rows.h"

#include "common/music/music_writer.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"

namespace kivrip {
namespace platform = kiv::platform;
using kiv::music::Item;

namespace {

void leftAsItWas(const std::string& path) {
    platform::msgBox("The file could not be read whole and is left as it was:\r\n" + path, platform::Icon::Information);
}

}  // namespace

void adaptBarline(Item& barline, float oldTop, float top) {
    if (barline.code() != kiv::music::kBarlineCode || !(barline.par[2] > oldTop)) return;
    float span = barline.par[4] == 0 ? 1 : barline.par[4];
    // With oldTop 4 and top 6, a barline on staff 5 with par[4] 3 reaches too far, as 3 + 5 is
    // above 6; it gets 6 - 5 + 1 = 2 and covers staves 5 and 6.
    if (static_cast<float>(span + barline.par[2]) > top) barline.par[4] = top - barline.par[2] + 1;
}

StaffCopy::StaffCopy() : reader_(kivRipMusic().reader), table_(kivRipMusic().reader.itemLimit) {}

Qualified StaffCopy::qualify(const std::string& path) {
    Qualified q;
    q.whole = kiv::music::loadMusFile(reader_, path, table_) == kiv::music::ReadStatus::End;
    q.items = table_.count();
    q.staves = kiv::tools::staffRange(table_);
    // Kept apart because copy12 reads File 1 with the same reader before it writes File 2's
    // trailer.
    trailer2_ = reader_.trailer();
    whole2_ = q.whole;
    return q;
}

Copied StaffCopy::copy12(const std::string& file1, const std::string& file2, const CopyOptions& options) {
    if (options.hi1 < options.staves) {
        platform::msgBox("There are not that many staves in File1...", platform::Icon::Information);
        return {};
    }
    if (!whole2_) {
        leftAsItWas(file2);
        return {};
    }
    float n = options.staves;
    float hi2 = options.hi2;
    auto top = static_cast<float>(static_cast<std::int16_t>(kiv::roundHalfEven(hi2 + n)));
    // Staves 1 to n of File 1 go on top: with n 2 and hi2 4 they become 5 and 6.
    kiv::tools::StaffShift shift{
        .by = hi2,
        .take = [n](const Item& item) { return !(item.par[2] > n); },
        .adapt = {},
        .aboveTop = {"Adding items on top of File 2 causes a staff to exceed 32.", kiv::music::kCritical},
    };
    if (options.adaptBarlines) shift.adapt = [hi2, top](Item& item) { adaptBarline(item, hi2, top); };
    // The copy works on its own table: the qualified one stays as File 2 was read.
    kiv::music::ItemTable work = table_;
    kiv::tools::Appended appended = kiv::tools::appendShifted(reader_, file1, work, shift);
    if (options.equalDistance) kiv::tools::spaceStaves(work);
    kiv::music::writeFile(file2, work, trailer2_, kivRipMusic());
    return {true, appended.count};
}

Copied StaffCopy::copy21(const std::string& file1, const CopyOptions& options) {
    if (options.hi2 < options.staves) {
        platform::msgBox("There are not that many staves in File2...", platform::Icon::Information);
        return {};
    }
    float n = options.staves;
    float below = options.hi2 - n;
    int kept = 0;
    // The copy works on its own table: a refused copy leaves the qualified one as File 2 was read.
    kiv::music::ItemTable work = table_;
    for (Item& item : work.rows()) {
        if (below >= item.par[2]) {
            item.par[1] = kiv::music::kDeletedCode;
            continue;
        }
        ++kept;
        // With hi2 5 and n 2, below is 3: staves up to 3 are marked deleted, 4 becomes 1 and 5
        // becomes 2, which leaves room for File 1 from staff 3 up.
        item.par[2] = item.par[2] - options.hi2 + n;
    }
    kiv::tools::Appended appended = kiv::tools::appendShifted(
        reader_, file1, work,
        {.by = n,
         .take = {},
         .adapt = {},
         .aboveTop = {"Pushing up items in File 1 causes a staff to exceed 32.", kiv::music::kCritical}});
    kiv::tools::spaceStaves(work);
    // File 1 is the file rewritten: it must have been read whole.
    if (appended.status != kiv::music::ReadStatus::End) {
        leftAsItWas(file1);
        return {};
    }
    // reader_ read File 1 last, so its trailer is the one that belongs to the file written.
    kiv::music::writeFile(file1, work, reader_.trailer(), kivRipMusic());
    return {true, kept};
}

}  // namespace kivrip
