#include "control/companions/extraction_results.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"

#include <algorithm>

namespace kiv::companions {
namespace {

bool digitsOnly(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<SplitResults> splitResults(const std::vector<WorkRecord>& records,
                                         const std::function<bool(const std::string&)>& exists) {
    if (records.empty()) return std::nullopt;
    for (const WorkRecord& r : records)
        if (!exists(r.path)) return std::nullopt;
    return SplitResults{records.front().path, records.back().path};
}

bool fitsCommandText(std::string_view path) {
    return std::none_of(path.begin(), path.end(),
                        [](char c) { return c == ',' || static_cast<unsigned char>(c) < 32; });
}

void refusePathInCommand(std::string_view path) {
    platform::msgBox("The file name " + std::string(path) +
                         " holds a comma or a control character, which would change the call of KivScore." +
                         "\r\nRename the file, then retry.",
                     platform::Icon::Information);
}

bool isPartFileName(std::string_view name, const PartFilePattern& pattern) {
    const std::string n = upperCase(name);
    const std::string tail = "." + upperCase(pattern.suffix);
    if (pattern.prefix.empty() || pattern.suffix.empty() || n.size() <= tail.size() || !n.ends_with(tail)) return false;
    std::string_view stem(n.data(), n.size() - tail.size());
    const std::size_t digits = pattern.sequence.size();
    if (digits == 0 || stem.size() < digits || !digitsOnly(stem.substr(stem.size() - digits))) return false;
    stem.remove_suffix(digits);
    const std::string prefix = upperCase(pattern.prefix);
    return stem.ends_with(prefix) && digitsOnly(stem.substr(0, stem.size() - prefix.size()));
}

bool isExtractedPart(const std::string& path, const PartFilePattern& pattern,
                     const std::vector<std::string>& selection) {
    if (!platform::fileExists(path) || !isPartFileName(withoutPath(path), pattern)) return false;
    const std::string upper = upperCase(path);
    return std::none_of(selection.begin(), selection.end(),
                        [&](const std::string& name) { return upperCase(name) == upper; });
}

}  // namespace kiv::companions
