/*
 * Puts the all-files entry before the entries of the table row whose suffix matches exactly, or,
 * when no row matches, before a user entry built from the suffix itself.
 */
#include "open_file_filter.h"

namespace kivnames {

namespace {

struct FilterRow {
    std::string_view suffix;
    std::string_view entries;
    // Counted from 1 with the all-files entry as 1: PAG shares its entries with MUS and so needs
    // 3, the *.pag entry.
    int entry;
    bool singleOnly;
};

constexpr std::string_view kMusicEntries = "|Score music (*.mus)|*.mus|Score music (*.pag)|*.pag";

constexpr FilterRow kRows[] = {
    {"AFM", "|Adobe font metrics (*.afm)|*.afm", 2, true},
    {"MUS", kMusicEntries, 2, false},
    {"PAG", kMusicEntries, 3, false},
    {"EXE", "|Score utilities (*.exe)|*.exe", 2, true},
    {"NIF", "|NIFF file (*.nif)|*.nif", 2, true},
    {"XML", "|MusicXML file (*.xml)|*.xml", 2, true},
    {"SCR", "|PREFerence file (*.scr)|*.scr", 2, true},
    {"EPS", "|Sibelius EPS (*.eps)|*.eps", 2, false},
};

constexpr std::string_view kAllFiles = "All files (*.*)|*.*";

}  // namespace

DialogFilter dialogFilter(std::string_view suffix) {
    for (const FilterRow& row : kRows)
        if (row.suffix == suffix) return {std::string(kAllFiles) + std::string(row.entries), row.entry, row.singleOnly};
    std::string s(suffix);
    return {std::string(kAllFiles) + "|User type (*." + s + ")|*." + s, 2, false};
}

}  // namespace kivnames
