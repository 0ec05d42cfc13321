// The builders of a tool's selection row (its names file and reader, its
// prompt, how it runs the selector and the drop handler and what it says when
// one is missing, and its viewer). Each tool keeps its row in its own folder.
#pragma once

#include "common/tools/selection_handlers.h"
#include "platform/dialogs.h"

namespace kiv::tools {
namespace rows {

using kiv::platform::Ending;
using kiv::platform::kCritical;
using kiv::platform::kInformation;
using kiv::platform::kOKOnly;

constexpr HelperStart selector(launch::RunService run, bool hide, platform::Message missing, bool inFolder = true) {
    return {kSelector, inFolder, run, hide, missing};
}
constexpr HelperStart dropHandler(launch::RunService run, bool hide, platform::Message missing, bool inFolder = true) {
    return {kDropHandler, inFolder, run, hide, missing};
}
// A critical box, then the program ends.
constexpr platform::Message ending(std::string_view text) { return {text, kCritical, Ending::ByTheBox}; }
// A box, then the program goes on.
constexpr platform::Message goingOn(std::string_view text, int style = kCritical) { return {text, style}; }
constexpr SelectionRow withNamesFile(SelectionRow row, std::string_view namesFile,
                                     const names::NamesReaderOptions& reader) {
    row.namesFile = namesFile;
    row.reader = reader;
    return row;
}

inline constexpr auto kSilent = launch::viaExecCmd(launch::kExecCmdSilent);
inline constexpr auto kMaximized = launch::viaExecCmd(launch::kExecCmdMaximized);

}  // namespace rows

}  // namespace kiv::tools
