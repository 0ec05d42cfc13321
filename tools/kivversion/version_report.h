// Comparing installed and current versions, the modules newer than the
// release, and the version report KIVVERSION.TXT.
#pragma once

#include "module_table.h"

#include "platform/clock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kivversion {

inline constexpr std::string_view kReportName = "KIVVERSION.TXT";

std::string sixLong(std::string_view part);
// Four parts of six digits: 7.0.0.178 -> 000007000000000000000178; missing parts "999999".
std::string versionKey(std::string_view version);
bool IsOlderVersion(const ModuleRow& row);
bool IsNewerVersion(const ModuleRow& row);
// Right-padded with blanks to `width`.
std::string sp(std::string_view text, std::size_t width);

struct NewerModule {
    std::string name, installedVersion, currentVersion;
};
// The installed rows with a version newer than the release's, in table order.
std::vector<NewerModule> newerModules(const ModuleTable& table);
// The notification above the lists of newer modules.
std::string newerNotification(std::size_t count);

// The ACCS path of the project options: nullopt when KIVPROJ.PRO cannot be read.
std::optional<std::string> getGlobalOptions(std::string_view projectFile);

struct ReportInput {
    std::string caption;
    kiv::platform::LocalDateTime now;
    const ModuleTable* table = nullptr;
    const std::vector<NewerModule>* newer = nullptr;
    bool listUpToDate = false;
    std::string osCode;
    std::function<bool(const std::string& name)> exists;
    // The ACCS program is installed; nullopt when the project options cannot be read.
    std::function<std::optional<bool>()> foundACCS;
    // The general date and time of a file.
    std::function<std::string(const std::string& name)> fileDateTime;
};

struct ReportLines {
    std::vector<std::string> lines;
    bool aborted = false;  // stopped at a suggestion that needs the project options
};
ReportLines versionReportLines(const ReportInput& input);

// The developer's listing of the whole table ("View db").
std::vector<std::string> tableListingLines(const std::string& caption, const ModuleTable& table);

}  // namespace kivversion
