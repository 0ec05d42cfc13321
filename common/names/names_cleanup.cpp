/*
 * Counts how many files named in NAMES.KIV, NAMESEPS.KIV and NAMESXML.KIV exist, and removes a
 * list whose count falls short. NAMES.KIV goes through LoadNamesTable, which fills the caller's
 * table; the other two are counted line by line.
 */
#include "common/names/names_cleanup.h"

#include "common/file_paths.h"
#include "platform/files.h"
#include "platform/text_lines.h"

namespace kiv::names {

int cleanNamesList(std::string_view path) {
    auto lines = platform::readLines(path);
    if (!lines) return 0;
    int existing = 0;
    for (const std::string& line : *lines) {
        // A line too short to lose its " 1" stays as it is and names nothing that exists.
        std::string name = line.size() >= 2 ? line.substr(0, line.size() - 2) : line;
        if (line.size() >= 2 && FileExists(name)) ++existing;
    }
    // Every line counts: one comment beside one good name gives 1 against 2, and the list goes.
    if (existing != static_cast<int>(lines->size())) platform::removeFile(path);
    return existing;
}

NamesStatusCounts CleanNamesFilesAtStart(NamesTable& table, std::string_view namesPath, const ViewNamesFile& view) {
    LoadNamesTable(table, namesPath, kSwitchboardNames, view);
    int existing = 0;
    for (int i = 0; i < table.count; ++i)
        if (FileExists(table.names[i])) ++existing;
    if (existing != table.count) platform::removeFile(namesPath);
    return {cleanNamesList(kNamesEpsFile), cleanNamesList(kNamesXmlFile)};
}

}  // namespace kiv::names
