#include "module_table.h"

#include "version_reading.h"
#include "version_report.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/listed_folder.h"
#include "platform/regional.h"
#include "platform/win_path.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace kivversion {
namespace {

struct ReleaseRow {
    std::string_view name, category, version;
};

// The release this program describes (it has no row of its own).
constexpr ReleaseRow kReleaseRows[] = {
#include "release_rows.inc"
};

}  // namespace

std::string moduleRowText(std::string_view name, std::string_view category, std::string_view version) {
    std::string row = sp(name, 30);
    row += sp(category, 10);
    row += sp(version, 20);
    return row;
}

void push(ModuleTable& table, std::string_view rowText) {
    auto field = [rowText](std::size_t from, std::size_t count) {
        return from < rowText.size() ? kiv::trimBlanks(rowText.substr(from, count)) : std::string();
    };
    ModuleRow row;
    row.name = field(0, 30);
    row.category = field(30, 10);
    row.currentVersion = field(40, std::string_view::npos);
    table.push_back(std::move(row));
}

namespace {

// A field its row text gives back as it stands: within its column, no blank
// at either end (a text's fields are read trimmed).
constexpr bool readsBack(std::string_view field, std::size_t width) {
    return field.size() <= width && (field.empty() || (field.front() != ' ' && field.back() != ' '));
}

constexpr bool everyRowReadsBack() {
    for (const auto& r : kReleaseRows)
        if (!readsBack(r.name, 30) || !readsBack(r.category, 10) || !readsBack(r.version, 20)) return false;
    return true;
}

// So the release's rows are taken as they stand, not written out as row texts
// and read back.
static_assert(everyRowReadsBack(), "a release row that its row text does not give back");

}  // namespace

void formatDataBase(ModuleTable& table) {
    table.reserve(table.size() + std::size(kReleaseRows));
    for (const auto& r : kReleaseRows) {
        ModuleRow row;
        row.name = r.name;
        row.category = r.category;
        row.currentVersion = r.version;
        table.push_back(std::move(row));
    }
}

void FolderReading::read() {
    path = kiv::platform::currentFolder();
    if (!path.empty() && path.back() != '\\') path += '\\';
    names.emplace(path);
}

void scanInstallation(ModuleTable& table, const IntlSettings& intl, const VersionMessage& message) {
    FolderReading folder;
    scanInstallation(table, intl, message, folder);
}

void scanInstallation(ModuleTable& table, const IntlSettings& intl, const VersionMessage& message,
                      FolderReading& folder, std::optional<kiv::platform::RegionalFormat> format) {
    // The rows' bare names are looked for in one reading of the current folder,
    // read again after a message (while one is shown, files may come or go),
    // and read through their path in it, made once. WIN.INI's regional patterns
    // for the file times are read once for the same stretch (or come with the call).
    VersionMessage shown = [&](const std::string& m) {
        folder.names.reset();
        format.reset();
        message(m);
    };
    auto installedVersion = [&](const ModuleRow& row, const std::string& path,
                                const kiv::platform::FileRanges* opened) {
        if (row.category == "O") {
            if (!format) format = kiv::platform::regionalFormat();
            return opened ? fileTimeVersion(*opened, intl, *format) : fileTimeVersion(path, intl, *format);
        }
        return opened ? readVersionResource(path, *opened, shown) : readVersionResource(path, shown);
    };
    for (auto& row : table) {
        if (!folder.names) folder.read();
        const std::string& here = folder.path;
        row.installedVersion.clear();
        // FileExists: a bare name is one of the current folder's, and the open
        // that finds it readable serves the reads of its version.
        bool bare = !here.empty() && row.name.find_first_of("\\/:") == std::string::npos;
        if (bare) {
            const kiv::platform::FileRanges opened = folder.names->ranges(row.name);
            row.installed = opened.opened();
            if (row.installed) row.installedVersion = installedVersion(row, here + row.name, &opened);
        } else {
            row.installed = kiv::FileExists(row.name);
            if (row.installed) row.installedVersion = installedVersion(row, row.name, nullptr);
        }
    }
}

void sortFilenames(ModuleTable& table) {
    // A neighbour-swap sort moves a row only past a greater one: the order of
    // a stable sort by the same keys, each name upper-cased once.
    // The rows' positions are sorted, not the keys.
    std::vector<std::string> keys;
    keys.reserve(table.size());
    for (const auto& row : table) keys.push_back(kiv::upperCase(row.name));
    std::vector<std::size_t> order(table.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    ModuleTable sorted;
    sorted.reserve(table.size());
    for (std::size_t at : order) sorted.push_back(std::move(table[at]));
    table = std::move(sorted);
}

}  // namespace kivversion
