/*
 * Counts the instrument ids on the staff items of music files and lays the counts out as a text
 * report. analyzeInstruments loads one file after another into a single table and counts each
 * table twice, once for the file and once for the running total. Both lists are sorted before
 * instrumentReport formats them, as it prints ids in the order given.
 */
#include "control/companions/instrument_analysis.h"

#include "common/music/music_reader.h"
#include "common/music/variants.h"
#include "common/print_line.h"
#include "common/vb_numbers.h"

#include <algorithm>

namespace kiv::companions {

void countIds(const music::ItemTable& table, std::vector<IdCount>& ids) {
    for (const music::Item& item : table.rows()) {
        if (item.par[1] != music::kStaffCode) continue;
        // Ids match by exact float equality, so 2.5 and 2.51 are separate entries.
        auto it = std::find_if(ids.begin(), ids.end(), [&](const IdCount& c) { return c.id == item.par[9]; });
        // A count stops at 32767 instead of overflowing its 16 bits.
        if (it == ids.end())
            ids.push_back({item.par[9], 1});
        else if (it->count < INT16_MAX)
            ++it->count;
    }
}

void sortIds(std::vector<IdCount>& ids) {
    std::stable_sort(ids.begin(), ids.end(), [](const IdCount& a, const IdCount& b) { return a.id < b.id; });
}

std::vector<std::string> instrumentReport(std::string_view stamp, const std::vector<FileIds>& files,
                                          const std::vector<IdCount>& overall, int namesCount) {
    std::vector<std::string> lines{"KivSplit analysis of instruments definitions - " + std::string(stamp), " "};
    for (const FileIds& f : files) {
        std::string list;
        for (const IdCount& c : f.ids) {
            if (!list.empty()) list += ", ";
            list += vbPlain(c.id, Precision::Single);
            // A count of 1 is left out: ids 1, 1, 2.5 and 3 give "1(2), 2.5, 3".
            if (c.count != 1) {
                list += '(';
                list += std::to_string(c.count);
                list += ')';
            }
        }
        lines.push_back(f.name + "   " + list);
    }
    lines.push_back(" ");
    lines.push_back(PrintLine()
                        .text(" InstrId")
                        .zone()
                        .text("Occurs")
                        .zone()
                        .text("Use the bar numbering program to visualize instrument ids with staves and names.")
                        .str());
    for (const IdCount& c : overall)
        lines.push_back(PrintLine().number(c.id, Precision::Single).zone().number(c.count).str());
    lines.push_back(" ");
    lines.push_back("Number of files processed: " + std::to_string(namesCount));
    return lines;
}

std::vector<std::string> analyzeInstruments(const std::vector<std::string>& names, std::string_view stamp) {
    music::ReaderOptions options = music::switchboardMusic().reader;
    // Cleared in the local copy of the options, so reading a damaged file raises no message of its
    // own.
    options.structuralError = {};
    music::MusicReader reader(options);
    music::ItemTable table(options.itemLimit);
    std::vector<FileIds> files;
    std::vector<IdCount> overall;
    for (const std::string& name : names) {
        music::loadMusFile(reader, name, table);
        FileIds f{name, {}};
        countIds(table, f.ids);
        sortIds(f.ids);
        // Must happen before the next pass loads another file into the same table.
        countIds(table, overall);
        files.push_back(std::move(f));
    }
    sortIds(overall);
    // Passes the number of names given, so a file that yields no staff items is still included.
    return instrumentReport(stamp, files, overall, static_cast<int>(names.size()));
}

}  // namespace kiv::companions
