// The stacking run over files read one after another, bottom file first, and
// KivStack's command mode: "n,folder,file 1,...,file k," stacks the files
// without the panel into <folder>\COMBINED.MUS.
#pragma once

#include "stacking.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kivstack {

enum class Mode { Panel, Command };

struct Stacked {
    std::vector<Item> items;
    std::string fatal;  // a message that ends the program; nothing is written then
};

// The items of each file position in `order` (bottom file first), staves
// renumbered by rank and shifted by the counted staves of the files below.
Stacked stackFiles(const std::vector<int>& order, const std::function<std::vector<Item>(int position)>& read,
                   const StaffUse& use, Mode mode);

struct StackCommand {
    int maximum = 32;
    std::string folder;
    std::vector<std::string> files;  // the fields that name existing files
};

// nullopt for a command text without a comma.
std::optional<StackCommand> parseStackCommand(std::string_view text);

// The output of command mode: folder + "\COMBINED.MUS", or COMBINED.MUS in the current folder.
std::string combinedPath(const StackCommand& command);

// Reads a file as KivStack does (4000 items; a structural error is shown and
// the items read so far count).
std::vector<Item> readStackFile(const std::string& path);

// Command mode: recount, stack, write, end.
[[noreturn]] void processCommand(const StackCommand& command);

inline constexpr std::string_view kCombinedName = "COMBINED.MUS";

// Writes the stacked items: the existing-file question unless command mode
// writes COMBINED.MUS, the barline when `oneSystem`, the completion message in
// panel mode. Every refusal ends the program, also an output that is one of the
// `inputs` on disk, refused before anything is written.
void writeStack(const std::string& path, std::vector<Item> items, const std::vector<std::string>& inputs, Mode mode,
                bool oneSystem);

}  // namespace kivstack
