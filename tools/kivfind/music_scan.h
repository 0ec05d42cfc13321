// The second phase of a search: every catalogued file is read into the item
// table through the finder's row of the music codec, judged, counted by the
// matcher of the selected tab, and kept in the result table or removed.
#pragma once

#include "content_matchers.h"
#include "folder_catalogue.h"

#include "common/music/item_table.h"
#include "common/music/music_reader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivfind {

// The tabs of the criteria panel, in order.
enum class Tab { All = 0, Text, Font, Number, Symbol, Library, Par1 };

// The criterion of the selected tab, as the panel holds it when Find now is pressed.
struct Criterion {
    Tab tab = Tab::All;
    bool validate = true;           // chkAllValidate
    bool messageOnUnmatch = false;  // chkAllMessage
    std::string latinText, cyrillicText;
    bool wildcard = false;
    TextOptions text;
    std::string font;
    FontOptions fontOptions;
    NumberOptions number;
    std::string symbol;
    bool code9 = true, code11 = false;
    std::string library;
    Par1Options par1;
};

// The run's counters and the files that proved to be no music files.
struct ScanCounters {
    int matches = 0, finale = 0, analysed = 0;
    std::vector<std::string> unmatches;
};

struct ScanHooks {
    std::function<void(const std::string& text)> progress;  // "Analyzing file ...", then the window events
    std::function<void(int percent)> fileProgress;          // the file bar, when the share read changes
    std::function<void()> doEvents;                         // with the file bar
    std::function<bool()> stopRequested;
    // "Unmatching file: ... Continue?"; false: the scan stops.
    std::function<bool(const std::string& path)> continueAfterUnmatch;
    std::function<void(const ResultRow& row)> shown;  // a kept row goes to the result lists
    std::function<void(int matches)> matchSoFar;
    bool ignoreFinale = false;  // chkIggFinale visible and checked: Finale rows are kept but not shown
};

// What reading one file gave.
struct FileReading {
    bool valid = false;
    std::string creator;
    int items = 0;
};
// inputMUSfile: the file into the table; stopped between items when the hook says so (not valid).
// The file bar moves each time the share read changes, and the window events run with it.
FileReading inputMUSfile(const std::string& path, kiv::music::ItemTable& table, const ScanHooks& hooks);
// The same over the bytes already read from `path` (nullopt: it could not be opened), with the run's reader.
FileReading inputMUSfile(kiv::music::MusicReader& reader, const std::string& path, std::optional<std::string> bytes,
                         kiv::music::ItemTable& table, const ScanHooks& hooks);
// IsFinale: "Finale" for a file whose first bytes are a Finale header, else empty.
std::string IsFinale(std::string_view firstBytes);
// The count of the tab's matcher over the table.
int countFor(const Criterion& criterion, const kiv::music::ItemTable& table);

// processDrives: rows 1..n of the table; those that do not match are removed.
// When the user declines to go on after an unmatching file, that row and the
// ones after it, which were never examined, are removed too.
void processDrives(ResultTable& rows, const Criterion& criterion, ScanCounters& counters, const ScanHooks& hooks,
                   kiv::music::ItemTable& table);

}  // namespace kivfind
