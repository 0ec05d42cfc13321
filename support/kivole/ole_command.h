// The command text of KivOLE, as the callers build it:
//   STARTDIR=<folder or *>,NAMESFILE=<name>,DEBUG=NO,TYPE=<MUS|EPS|SIB|XML|ANY>,LIST=<path>,<path>,...
// Keys are upper case and compared with case, each found anywhere in the text;
// a value runs to the next comma and counts only when a comma follows it.
// LIST= takes all the rest: every path followed by its comma.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivole {

struct OleCommand {
    std::string startDir;            // STARTDIR= as given ("*" for the current folder)
    std::string namesFile;           // NAMESFILE=
    std::string type;                // the three characters after ",TYPE="
    bool debug = false;              // DEBUG=YES anywhere
    bool hasList = false;            // ",LIST=" present
    std::vector<std::string> names;  // the dropped names, in the order of the text
};

OleCommand parseOleCommand(std::string_view commandText);

// The items of a list, each ended by a comma: text after the last comma is no
// item, empty or blank-only items are skipped, the others are kept untrimmed.
std::vector<std::string> splitDropList(std::string_view list);

}  // namespace kivole
