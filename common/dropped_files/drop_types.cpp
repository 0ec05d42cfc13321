/*
 * Ties a drop type's code to its file check and to the form of name that goes into the names file.
 * A caller finds the row with findDropType and hands it to accepts and namesFileName, which act on
 * its fields alone.
 */
#include "common/dropped_files/drop_types.h"

#include "common/dropped_files/dropped_music.h"
#include "common/dropped_files/signatures.h"
#include "common/file_paths.h"

#include <algorithm>
#include <array>

namespace kiv::dropped {
namespace {

constexpr std::array<DropType, 5> kDropTypes{{
    {"MUS", IsValidMus, true, true},
    {"EPS", IsValidEps, true, false},
    {"SIB", IsSibeliusEps, false, false},
    {"XML", IsValidXml, false, false},
    {"ANY", nullptr, true, false},
}};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run.
const DropType* findDropType(std::string_view code) {
    for (const DropType& t : kDropTypes)
        if (t.code == code) return &t;
    return nullptr;
}

// A row without a check accepts the path without looking at the disk.
bool accepts(const DropType& type, std::string_view path) { return !type.accepts || type.accepts(path); }

std::string namesFileName(const DropType& type, std::string_view path) {
    return type.shortName ? ShortPath(path) : std::string(path);
}

void SortNames(std::vector<std::string>& names) {
    // std::string compares its characters as unsigned bytes: the character codes.
    std::stable_sort(names.begin(), names.end());
}

void ViewFile(std::string_view path) { launch::ViewFile(path, "NOTEPAD.EXE", "", kDropHandlerView); }

}  // namespace kiv::dropped
