/*
 * Splits, joins and checks Windows paths held as text, with the backslash as the only separator.
 * The splitting and joining functions work on the characters alone, while the existence,
 * short-name and exact-spelling ones ask the platform layer about the disk. ExactFileName builds
 * on ShortPath and withoutPath: it lists one folder and compares short names. ExactCasePath
 * instead resolves a path part by part from the drive down. A failed lookup comes back as an empty
 * text or false.
 */
#include "common/file_paths.h"

#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/files.h"
#include "platform/folder_names.h"
#include "platform/short_names.h"
#include "platform/win_path.h"

#include <algorithm>
#include <cmath>

namespace kiv {

bool FileExists(std::string_view path) {
    if (path.find("\\\\") != std::string_view::npos) return false;
    return platform::fileReadable(path);
}

bool DirExists(std::string_view path) { return !path.empty() && platform::folderExists(path); }

std::string ShortPath(std::string_view path) {
    // The short form comes back whole, also when it is longer than the 200
    // characters the original buffer held.
    return platform::shortPathName(path).value_or(std::string(path));
}

std::string ExactFileName(std::string_view path) {
    auto cut = path.rfind('\\');
    if (cut == std::string_view::npos) return {};
    std::string folder(path.substr(0, cut + 1));
    std::string_view name = path.substr(cut + 1);
    for (const auto& entry : platform::listFolder(folder)) {
        if (entry.isFolder) continue;
        // Only the listed name is upper-cased, so a name asked for in lower case finds nothing.
        // The first match in listing order wins, and the folder keeps the caller's spelling.
        if (upperCase(withoutPath(ShortPath(folder + entry.name))) == name) return folder + entry.name;
    }
    return {};
}

std::string ExactCasePath(std::string_view path) {
    std::string p(path);
    // The added backslash closes the last part, so the loop treats a file name like a folder. A
    // path already ending in one gets an empty last part and so an empty result.
    p += '\\';
    std::string result = p.substr(0, 2);
    // Each backslash from the fourth character on ends a part, looked up in the folder before it.
    for (std::size_t end = p.find('\\', 3); end != std::string::npos; end = p.find('\\', end + 1)) {
        std::size_t cut = p.rfind('\\', end - 1);
        std::string folder = p.substr(0, cut + 1);
        std::string name = p.substr(cut + 1, end - cut - 1);
        auto host = name.empty() ? std::nullopt : platform::caseInsensitiveMatch(platform::toHost(folder), name);
        if (!host) return {};
        result += "\\" + platform::windowsNameOf(*host);
    }
    return result;
}

std::string justPath(std::string_view path) {
    auto cut = path.rfind('\\');
    return cut == std::string_view::npos ? std::string{} : std::string(path.substr(0, cut + 1));
}

std::string withoutPath(std::string_view path) {
    auto cut = path.rfind('\\');
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string inFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + std::string(name);
}

std::string withBackslash(std::string_view folder) {
    std::string path(folder);
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

bool HoldsWindowsName(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 || std::string_view("\"?*|<>:\\").find(c) != std::string_view::npos;
    });
}

bool IsEven(float value) {
    if (!std::isfinite(value)) return false;
    // The sign is dropped first: -3 becomes 3, leaves 1 and is odd; 0.5 rounds to 0 and is even.
    return std::fmod(roundHalfEven(std::fabs(static_cast<double>(value))), 2.0) == 0;
}

}  // namespace kiv
