/*
 * Measures the staff numbers of an item table, appends a second file's items with Par2 shifted,
 * and respaces the staff items. All three work on the rows of a caller's ItemTable. Appending runs
 * as a loop of read, filter, shift, limit check, adapt and store, and the reader is closed on each
 * way out.
 */
#include "common/tools/staff_shift.h"

#include "common/music/rounding.h"
#include "common/vb_numbers.h"

#include <string>

namespace kiv::tools {

StaffRange staffRange(const music::ItemTable& table) {
    StaffRange range;
    for (const music::Item& item : table.rows()) {
        if (item.code() == music::kDeletedCode) continue;
        float staff = item.par[2];
        if (staff < range.lowest) range.lowest = music::roundTo16Clamped(staff);
        if (staff > range.highest) range.highest = music::roundTo16Clamped(staff);
    }
    return range;
}

Appended appendShifted(music::MusicReader& reader, std::string_view path, music::ItemTable& table,
                       const StaffShift& shift) {
    Appended result;
    reader.openMUSfile(path);
    while ((result.status = reader.readItem()) == music::ReadStatus::Item) {
        if (shift.take && !shift.take(reader.currentItem())) continue;
        // A copy, so the shift and adapt leave the reader's current item as it was read.
        music::Item item = reader.currentItem();
        item.par[2] += shift.by;
        // With a shift of 2, staff 30 becomes 32 and passes, while staff 31 becomes 33 and ends
        // the program.
        if (item.par[2] > kTopStaff) {
            reader.close();
            platform::showAndEnd(shift.aboveTop, {{"path", std::string(path)}});
        }
        if (shift.adapt) shift.adapt(item);
        if (table.count() >= reader.options().itemLimit || !table.append(item)) {
            reader.close();
            platform::showAndEnd(reader.options().tableFull, {{"path", std::string(path)}});
        }
        ++result.count;
    }
    reader.close();
    if (result.status == music::ReadStatus::StructuralError) {
        const music::ReaderOptions& o = reader.options();
        bool pastEnd = reader.error() == music::WalkError::BytesPastEnd && !o.bytesPastEnd.text.empty();
        // {item} is the row count of the whole table: 10 rows before and 3 appended give 13.
        platform::show(pastEnd ? o.bytesPastEnd : o.structuralError,
                       {{"path", std::string(path)}, {"item", std::to_string(table.count())}});
    }
    return result;
}

void spaceStaves(music::ItemTable& table, float distance) {
    float offset = 0;
    for (music::Item& item : table.rows()) {
        if (item.code() != music::kStaffCode) continue;
        item.par[4] = offset;
        offset += distance;
    }
}

}  // namespace kiv::tools
