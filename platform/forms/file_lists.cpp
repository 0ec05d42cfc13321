/*
 * Works out what drive, folder and file lists display, from the drive map and from folder
 * listings. folderAsListed turns a typed path into the stored spelling, which is the form
 * folderChain takes apart again; folderAsListed itself calls folderChain to step up for "..".
 * subfolders and matchingFiles each read one folder and leave out names that start with a point,
 * the latter testing names with matchesPattern. Nothing is kept here between calls.
 */
#include "platform/forms/file_lists.h"

#include "platform/ascii_text.h"

#include "platform/drive_map.h"
#include "platform/files.h"
#include "platform/win_path.h"

#include <cctype>

namespace kiv::forms {
namespace {

char upperChar(char c) { return platform::asciiUpperOf(c); }
// tolower is undefined for a negative char, so the byte passes through unsigned char first.
char lowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The sizes are compared first, so the loop may index b with a's positions.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i])) return false;
    return true;
}

std::string withBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

bool hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// Empty pieces are kept: "a;;b" gives "a", "" and "b", and an empty string gives one empty piece.
// The callers skip them.
std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        parts.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

std::vector<std::string> driveEntries() {
    std::vector<std::string> drives;
    for (const auto& [letter, root] : platform::driveMap().roots())
        drives.push_back(std::string(1, lowerChar(letter)) + ":");
    return drives;
}

std::optional<std::string> folderAsListed(std::string_view winPath) {
    std::string path(winPath);
    // A bare drive means the current folder only when that lies on the same drive. With C:\KIV
    // current, "c:" becomes C:\KIV and "z:" becomes "z:\".
    if (path.size() == 2 && path[1] == ':') {
        std::string current = platform::currentFolder();
        path = (!current.empty() && upperChar(current[0]) == upperChar(path[0])) ? current : path + "\\";
    }
    std::string abs = platform::absoluteWindowsPath(path);
    // The length test comes first: it guards abs[1] here and substr(3) below.
    if (abs.size() < 3 || abs[1] != ':' || !platform::driveMap().root(abs[0])) return std::nullopt;
    std::string listed = std::string(1, upperChar(abs[0])) + ":\\";
    for (const std::string& part : split(std::string_view(abs).substr(3), '\\')) {
        if (part.empty() || part == ".") continue;
        // The parent is the last but one entry of the chain: C:\KIV\Mus\Sub has four entries, so
        // entry 2, C:\KIV\Mus, is taken. At a drive root the chain has one entry and ".." changes
        // nothing.
        if (part == "..") {
            auto chain = folderChain(listed);
            if (chain.size() > 1) listed = chain[chain.size() - 2];
            continue;
        }
        std::optional<std::string> found;
        for (const platform::FolderEntry& e : platform::listFolder(listed)) {
            if (!e.isFolder) continue;
            // An exact spelling ends the search; otherwise the first name equal but for case is
            // used. This matters where the storage holds both "Mus" and "MUS".
            if (e.name == part) {
                found = e.name;
                break;
            }
            if (!found && sameIgnoringCase(e.name, part)) found = e.name;
        }
        if (!found) return std::nullopt;
        listed = withBackslash(listed) + *found;
    }
    // A bare root has no parts for the loop to look up, so its existence is tested here.
    if (!platform::folderExists(listed)) return std::nullopt;
    return listed;
}

std::vector<std::string> folderChain(const std::string& folder) {
    std::vector<std::string> chain;
    // substr(3) would throw on a shorter string, so such a folder gives an empty chain.
    if (folder.size() < 3) return chain;
    std::string current = folder.substr(0, 3);
    chain.push_back(current);
    for (const std::string& part : split(std::string_view(folder).substr(3), '\\')) {
        if (part.empty()) continue;
        current = withBackslash(current) + part;
        chain.push_back(current);
    }
    return chain;
}

std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> result;
    for (const platform::FolderEntry& e : platform::listFolder(folder))
        if (e.isFolder && !hidden(e.name)) result.push_back(withBackslash(folder) + e.name);
    return result;
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with one backtrack point for the last "*".
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || upperChar(pattern[p]) == upperChar(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Let the last "*" take one more character and retry behind it. For "A.B.C" and "*.C"
            // the first point matches but "B" is not "C", so the star grows until it holds "A.B".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // "*.*" and "*." also take names without a point, as Windows does.
    std::string_view rest = pattern.substr(p);
    // For "README" and "*.*" the star takes the whole name, leaving ".*" as the rest, which is
    // accepted because the name has no point.
    if ((rest == "." || rest == ".*") && name.find('.') == std::string_view::npos) return true;
    return p == pattern.size();
}

std::vector<std::string> matchingFiles(const std::string& folder, std::string_view patterns) {
    std::vector<std::string> result;
    auto list = split(patterns, ';');
    for (const platform::FolderEntry& e : platform::listFolder(folder)) {
        if (e.isFolder || hidden(e.name)) continue;
        for (const std::string& pattern : list) {
            if (!pattern.empty() && matchesPattern(e.name, pattern)) {
                result.push_back(e.name);
                // Stop at the first match, so "*.*;*.MUS" lists A.MUS once.
                break;
            }
        }
    }
    return result;
}

}  // namespace kiv::forms
