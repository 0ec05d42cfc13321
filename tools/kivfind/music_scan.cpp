/*
 * Goes through the rows of a result table, counts in each file what the criterion asks for and, on
 * a full pass, keeps the rows with a count. processDrives reads a file's bytes once; the header
 * test decides whether they are loaded into the item table, which countFor then searches. That one
 * table serves file after file, so a count has to follow the load of its own row directly. Hooks
 * report progress and can end the run early.
 */
#include "music_scan.h"

#include "text_translation.h"

#include "common/music/music_reader.h"
#include "common/vb_numbers.h"
#include "kivfind_rows.h"
#include "platform/files.h"
#include "platform/folder_walk.h"

#include <limits>

namespace kivfind {
namespace music = kiv::music;

namespace {

bool stopped(const ScanHooks& hooks) { return hooks.stopRequested && hooks.stopRequested(); }

}  // namespace

std::string IsFinale(std::string_view firstBytes) {
    std::string_view head = firstBytes.substr(0, 96);
    // The second mark takes bytes 32 to 40, so at least 41 bytes are needed; without the size test
    // a shorter head could make substr throw.
    if (head.starts_with("ENIGMA BINARY FILE") && head.size() >= 41 && head.substr(32, 9) == "Finale(R)")
        return "Finale";
    return {};
}

// For a single file: makes its own reader and reads the bytes itself, while processDrives passes
// in a reader that it keeps for the whole run.
FileReading inputMUSfile(const std::string& path, music::ItemTable& table, const ScanHooks& hooks) {
    music::MusicReader reader(kivFindMusic().reader);
    return inputMUSfile(reader, path, music::readMusicBytes(path), table, hooks);
}

FileReading inputMUSfile(music::MusicReader& reader, const std::string& path, std::optional<std::string> bytes,
                         music::ItemTable& table, const ScanHooks& hooks) {
    if (hooks.fileProgress) hooks.fileProgress(0);
    music::ReadStatus status = music::loadMusBytes(reader, path, std::move(bytes), table,
                                                   {hooks.fileProgress, hooks.doEvents, hooks.stopRequested});
    if (hooks.fileProgress) hooks.fileProgress(0);
    // Only a reading that reached the end is valid, but the creator and the item count are handed
    // back in either case.
    return {status == music::ReadStatus::End, reader.creatorText(), table.count()};
}

// Relies on the table holding the file in question. Tab::All has nothing to count and gives 0;
// processDrives settles those rows itself.
int countFor(const Criterion& c, const music::ItemTable& table) {
    switch (c.tab) {
        case Tab::Text: {
            std::string s = c.text.latin ? c.latinText : translateInputToScore(c.cyrillicText);
            return c.wildcard ? wildcardString(table, s, c.text) : matchingString(table, s, c.text);
        }
        case Tab::Font: return matchingFont(table, c.font, c.fontOptions);
        case Tab::Number: return countNumber(table, c.number);
        case Tab::Symbol: return countSymbol(table, c.symbol, c.code9, c.code11);
        case Tab::Library: return countLibrary(table, c.library);
        case Tab::Par1: return countPar1(table, c.par1);
        case Tab::All: return 0;
    }
    return 0;
}

void processDrives(ResultTable& rows, const Criterion& c, ScanCounters& counters, const ScanHooks& hooks,
                   music::ItemTable& table) {
    // Only these two counters restart here; matches and unmatches go on from what the caller
    // passes in.
    counters.finale = 0;
    counters.analysed = 0;
    size_t kept = 0;  // rows [0, kept) stay, in order
    // Only a search for all files without validation needs no file content, so nothing is opened
    // then.
    bool opens = !(c.tab == Tab::All && !c.validate);
    music::MusicReader reader(kivFindMusic().reader);
    kiv::platform::PathReads reads;  // the rows of a folder follow one another
    for (size_t k = 0; k < rows.size(); ++k) {
        ResultRow& row = rows[k];
        ++counters.analysed;
        if (hooks.progress) hooks.progress("Analyzing file" + kiv::vbStrWhole(counters.analysed) + " - " + row.path);
        FileReading reading;
        std::string finale;
        if (opens) {
            // One read of the file serves the header test and the load.
            std::optional<std::string> bytes = reads.readStart(row.path, std::numeric_limits<std::size_t>::max()).bytes;
            finale = bytes ? IsFinale(*bytes) : std::string();
            if (finale.empty()) {
                reading = inputMUSfile(reader, row.path, std::move(bytes), table, hooks);
                row.creator = reading.creator;
                row.items = reading.items;
            } else {
                row.creator = finale;
                row.items = 0;
            }
        } else {
            row.creator.clear();
            row.items = 0;
        }
        bool goOn = true;
        // A Finale file counts as one occurrence whatever the criterion. Its items were not
        // loaded, so the table must not be searched for it.
        if (!finale.empty()) {
            ++row.occurs;
            ++counters.finale;
        } else if (c.tab != Tab::All) {
            int n = opens ? countFor(c, table) : 0;
            // Validity is tested before the count, so whatever was found in a file that failed to
            // load is dropped and the file is listed as unmatched.
            if (!reading.valid)
                counters.unmatches.push_back(row.path);
            else if (n != 0) {
                ++counters.matches;
                row.occurs += n;
            }
        } else if (!c.validate) {
            ++row.occurs;
        } else if (!reading.valid) {
            counters.unmatches.push_back(row.path);
            // Without the hook, or with messageOnUnmatch off, the run goes on without asking.
            if (c.messageOnUnmatch && hooks.continueAfterUnmatch) goOn = hooks.continueAfterUnmatch(row.path);
        } else {
            ++counters.matches;
            ++row.occurs;
        }
        // For example, with 2 rows kept when the sixth of 8 is refused, the table ends with those
        // 2.
        if (!goOn) {
            // The rows from here on were never examined: they are no results.
            rows.resize(kept);
            return;
        }
        if (counters.matches > 0 && hooks.matchSoFar) hooks.matchSoFar(counters.matches);
        if (stopped(hooks)) {
            // The current row and those after it stay as they are.
            for (size_t rest = k; rest < rows.size(); ++rest) rows[kept++] = std::move(rows[rest]);
            rows.resize(kept);
            return;
        }
        if (row.occurs != 0) {
            // The hook gets the row before the move below, which would leave its texts
            // unspecified. ignoreFinale only holds back the showing; the row is still kept.
            if (hooks.shown && !(hooks.ignoreFinale && row.creator == "Finale")) hooks.shown(row);
            // Closes the gaps left by dropped rows: with kept at 2 and k at 5, row 5 moves to
            // place 2. The test spares a row from being moved onto itself.
            if (kept != k) rows[kept] = std::move(row);
            ++kept;
        }
    }
    rows.resize(kept);
}

}  // namespace kivfind
