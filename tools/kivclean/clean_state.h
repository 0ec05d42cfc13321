// The state the four phases of the duplicate cleaner share: the listed files
// with their stamps and lengths, and what each phase hands to the next.
#pragma once

#include "common/names/names_file.h"
#include "platform/files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kivclean {

inline constexpr std::string_view kFolderList = "KivCleanDirList.TXT";
inline constexpr std::string_view kControlFile = "KivCleanControl.TXT";
inline constexpr int kMostNames = kiv::names::kMaxNames;

// A file's last-write moment in whole seconds; 0 is the zero date (any moment of 1 January 1970).
using Stamp = std::int64_t;

struct ListedFile {
    std::string path;  // spelled as the file system stores it
    Stamp stamp = 0;
    std::int64_t length = 0;
    std::optional<kiv::platform::FileIdentity> identity;  // the file on disk, whatever the spelling
};

struct CleanState {
    std::vector<ListedFile> names;
    std::string startFolder;
    std::string osCode;
    std::string bits;
    std::string musicFolder;
    std::string suffix;
    bool audiblePhase2End = true;
    bool audiblePhase3End = true;
    std::int64_t freed = 0;
    std::int64_t folderCount = 0;
    int currentFile = 1;  // phase 4, from 1
};

}  // namespace kivclean
