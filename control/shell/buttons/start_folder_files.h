// FileExists for the paths the enabling rules test, the start folder's files
// answered from one reading of the folder: a group of rules looks for some
// fifty programs there, most of them not installed.
#pragma once

#include "platform/listed_folder.h"

#include <string>
#include <string_view>

namespace kiv::shell {

class StartFolderFiles {
public:
    explicit StartFolderFiles(std::string_view startFolder);
    // FileExists(path), a path in the start folder as of the reading.
    bool operator()(const std::string& path) const;
    // (*this)(the start folder's path of `name`), without forming the path.
    bool holds(std::string_view name) const;

private:
    std::string prefix_;  // the start folder with its trailing "\"
    bool doubled_;        // it holds two backslashes in a row
    platform::ListedFolder folder_;
};

}  // namespace kiv::shell
