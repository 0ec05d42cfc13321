// The control file KIVSPLITCMD.TXT of the physical extraction: one command a
// line, "path,instrument id,staves in part"; comment lines begin with "*".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivspphy {

struct Command {
    std::string path;
    std::string id;      // as written; may hold a decimal fraction
    std::string staves;  // as written
};

// The command of a line; nullopt for a line that is empty, a comment, or holds fewer than two commas.
std::optional<Command> commandOf(std::string_view line);

// A command checked: the message that ends the program (empty: none), or the
// id's value and the staves (with the information message when assumed 1).
struct CheckedCommand {
    std::string ending;
    float id = 0;
    int staves = 1;
    std::string information;
};
CheckedCommand checkCommand(const Command& command, const std::function<bool(std::string_view)>& fileExists);

// The instrument id test: an optional sign, digits and an optional decimal point.
bool numericId(std::string_view id);

}  // namespace kivspphy
