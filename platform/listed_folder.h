// One folder read once for a table of names looked for in it: which of them
// are there as readable files. Each answer is the one fileReadable gives for
// the folder's path and the name, as of the reading, with one reading of the
// folder and one open per file found instead of a path translation per name
// (and a reading of the folder for each name that is not there).
#pragma once

#include "platform/files.h"
#include "platform/folder_names.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

class ListedFolder {
public:
    explicit ListedFolder(std::string_view winFolder);  // "C:\KIV" or "C:\KIV\"
    ~ListedFolder();
    ListedFolder(const ListedFolder&) = delete;
    ListedFolder& operator=(const ListedFolder&) = delete;

    // fileReadable(folder + "\" + name): a regular file, links followed, that
    // opens for reading now. A name found in the reading is tested in the
    // folder; one not found is not there. A name that is not one whole
    // component, or a folder that could not be read, goes through the path.
    bool readable(std::string_view windowsName) const;
    // FileRanges(folder + "\" + name), a name of the reading opened in the folder.
    FileRanges ranges(std::string_view windowsName) const;

private:
    bool listed(std::string_view windowsName) const;  // answered from the reading
    std::string folder_;                              // with its trailing "\"
    int fd_ = -1;
    std::optional<ReadNames> names_;
};

}  // namespace kiv::platform
