// The command text of KivFoldr: comma-joined KEY=value pairs, each value
// running from behind its key (found anywhere in the text, ignoring case) to
// the next comma; a key with no comma after it is ignored.
#pragma once

#include <string>
#include <string_view>

namespace kivfoldr {

struct FolderCommand {
    std::string upper;     // the whole text, upper-cased
    std::string remark;    // REMARK=, as given
    std::string startDir;  // STARTDIR=, upper-cased
    std::string file;      // FILE=, upper-cased
    bool debug = false;    // DEBUG=YES anywhere
};

FolderCommand parseFolderCommand(std::string_view commandText);

// The value of `key` in `text`, found in `upper` (the same text upper-cased).
std::string keyValue(std::string_view text, std::string_view upper, std::string_view key);

// A file name with no folder in it: no "\", "/", ":" or "..". An answer file
// named on a command line must be one, so that it can land only in STARTDIR.
bool isBareFileName(std::string_view name);

}  // namespace kivfoldr
