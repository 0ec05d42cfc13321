#include "module_table.h"

#include "version_reading.h"
#include "version_report.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/listed_folder.h"
#include "platform/win_path.h"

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

void formatDataBase(ModuleTable& table) {
    for (const auto& r : kReleaseRows) push(table, moduleRowText(r.name, r.category, r.version));
}

void scanInstallation(ModuleTable& table, const IntlSettings& intl, const VersionMessage& message) {
    // The rows' names are looked for in one reading of the current folder, read
    // again after a message (while one is shown, files may come or go).
    std::optional<kiv::platform::ListedFolder> folder;
    VersionMessage shown = [&](const std::string& m) {
        folder.reset();
        message(m);
    };
    for (auto& row : table) {
        if (!folder) folder.emplace(kiv::platform::currentFolder());
        // FileExists: a bare name is one of the current folder's.
        bool bare = row.name.find_first_of("\\/:") == std::string::npos;
        row.installed = bare ? folder->readable(row.name) : kiv::FileExists(row.name);
        row.installedVersion.clear();
        if (!row.installed) continue;
        row.installedVersion =
            row.category == "O" ? fileTimeVersion(row.name, intl) : readVersionResource(row.name, shown);
    }
}

void sortFilenames(ModuleTable& table) {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t j = 0; j + 1 < table.size(); ++j) {
            if (kiv::upperCase(table[j].name) > kiv::upperCase(table[j + 1].name)) {
                std::swap(table[j], table[j + 1]);
                swapped = true;
            }
        }
    }
}

}  // namespace kivversion
