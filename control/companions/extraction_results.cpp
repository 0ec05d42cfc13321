/*
 * Decides which paths listed in a work file may be used, and for what. splitResults finds the
 * first and last result, while chooseExtractedParts sorts the records into part files and others
 * by folder, name pattern and the selection. The checks on names and folders work on text alone;
 * chooseExtractedParts lists the output folder, and splitResults asks its caller whether a file
 * exists.
 */
#include "control/companions/extraction_results.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"

#include <algorithm>
#include <map>
#include <set>

namespace kiv::companions {
namespace {

// True for an empty text as well, which is what lets a part file name go without an instrument id.
bool digitsOnly(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<SplitResults> splitResults(const std::vector<WorkRecord>& records,
                                         const std::function<bool(const std::string&)>& exists) {
    // Returning here also keeps front() and back() below from being called on an empty vector.
    if (records.empty()) return std::nullopt;
    for (const WorkRecord& r : records)
        if (!exists(r.path)) return std::nullopt;
    return SplitResults{records.front().path, records.back().path};
}

bool fitsCommandText(std::string_view path) {
    // The cast matters where char is signed: a character above 127 would be negative and count as
    // a control character.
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
    // The name is taken apart from its end. With prefix "A" and sequence "01", "12a07.mus" leaves
    // "12A07", then "12A" without its two digits, then "12", which must be digits only.
    std::string_view stem(n.data(), n.size() - tail.size());
    const std::size_t digits = pattern.sequence.size();
    // Only the length of the sequence counts, not its value: "01" asks for any two digits.
    if (digits == 0 || stem.size() < digits || !digitsOnly(stem.substr(stem.size() - digits))) return false;
    stem.remove_suffix(digits);
    const std::string prefix = upperCase(pattern.prefix);
    return stem.ends_with(prefix) && digitsOnly(stem.substr(0, stem.size() - prefix.size()));
}

std::string extractionOutputFolder(const std::vector<std::string>& selection) {
    return selection.empty() ? std::string() : justPath(selection.front());
}

namespace {

// A folder named plainly: drive, colon and "\", then names, each followed by one
// "\"; none of them "." or "..".
bool isPlainFolder(std::string_view folder) {
    // The length is tested first, so that positions 1 and 2 exist.
    if (folder.size() < 3 || folder[1] != ':' || folder[2] != '\\' || !folder.ends_with('\\')) return false;
    if (folder.find('/') != std::string_view::npos) return false;
    for (std::size_t at = 3; at < folder.size();) {
        // The folder ends with "\", so the search always finds one and end is a valid position.
        std::size_t end = folder.find('\\', at);
        std::string_view name = folder.substr(at, end - at);
        if (name.empty() || name == "." || name == "..") return false;
        at = end + 1;
    }
    return true;
}

}  // namespace

PartFileChoice chooseExtractedParts(const std::vector<WorkRecord>& records, const PartFilePattern& pattern,
                                    const std::string& outputFolder, const std::vector<std::string>& selection) {
    const std::string folder = upperCase(outputFolder);
    // The regular files of the output folder, listed once.
    std::set<std::string> regular;
    // A folder that is empty or not plainly named is not listed. The set then stays empty and
    // every record is skipped.
    if (isPlainFolder(outputFolder))
        for (const platform::FolderEntry& e : platform::listFolder(outputFolder))
            if (!e.isFolder && !e.link) regular.insert(upperCase(e.name));
    auto isPart = [&](const std::string& path) {
        const std::string upper = upperCase(path);
        if (!upper.starts_with(folder)) return false;
        const std::string name = upper.substr(folder.size());
        // What follows the folder must be a bare name: "C:\MUS\.\A01.MUS" leaves ".\A01.MUS" and
        // is refused for its separator.
        if (name.find_first_of("\\/") != std::string::npos || !regular.contains(name) || !isPartFileName(name, pattern))
            return false;
        return std::none_of(selection.begin(), selection.end(),
                            [&](const std::string& s) { return upperCase(s) == upper; });
    };
    PartFileChoice choice;
    std::map<std::string, bool> judged;  // by path: a part file
    for (const WorkRecord& r : records) {
        // Each path is judged once, at its first record, and later records reuse the answer. Three
        // records of one part file give one entry in files and three in records.
        auto [at, isNew] = judged.try_emplace(r.path, false);
        if (isNew) {
            at->second = isPart(r.path);
            (at->second ? choice.files : choice.others).push_back(r.path);
        }
        if (at->second)
            choice.records.push_back(r);
        else
            ++choice.skipped;
    }
    return choice;
}

}  // namespace kiv::companions
