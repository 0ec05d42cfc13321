// The command text of KivFoldr: comma-joined KEY=value pairs, each value
// running from behind its key (found anywhere in the text, ignoring case) to
// the next comma; a key with no comma after it is ignored.
#pragma once

#include "common/command_text.h"

#include <string>
#include <string_view>

namespace kivfoldr {

using kiv::isBareFileName;

struct FolderCommand {
    std::string upper;     // the whole text, upper-cased
    std::string remark;    // REMARK=, as given
    std::string startDir;  // STARTDIR=, upper-cased
    std::string file;      // FILE=, upper-cased
    bool debug = false;    // DEBUG=YES anywhere
};

FolderCommand parseFolderCommand(std::string_view commandText);

}  // namespace kivfoldr
