// The run frame of the batch editor's buttons that work outside Run: how one
// file of their loop over the selection is edited and written.
#pragma once

#include "edits.h"

#include <functional>
#include <optional>
#include <string>

namespace kiv::editor {

struct FileLoop {
    TabEdit edit;                 // the change of one file's item table
    bool alwaysRewrite = false;   // every file read whole is written, changed or not
    bool progressCaption = true;  // "File being processed: i of n"
    // Where a file is written (its own path when not given); none: it is not written.
    std::function<std::optional<std::string>(const std::string& path)> target = {};
};

}  // namespace kiv::editor
