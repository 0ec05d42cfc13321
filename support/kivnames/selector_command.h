// The command text of KivNames: comma-joined KEY=value pairs, searched rather
// than parsed. Each key is found at its first occurrence, exactly in upper
// case, and its value runs to the next comma (a key with no comma after it
// keeps its default). ",MSG=" takes the rest of the text, commas included, so
// it comes last; "DEBUG=YES" anywhere switches the debug box on.
#pragma once

#include <string>
#include <string_view>

namespace kivnames {

struct SelectorCommand {
    std::string startDir;   // STARTDIR=; "*" is the current folder
    std::string suffix;     // SUFFIX=
    std::string musFolder;  // MUSFOLDER=; "*" is the current folder
    std::string namesFile;  // NAMESFILE=
    std::string message;    // ,MSG=
    bool debug = false;     // DEBUG=YES
    // NAMESFILE= stands more than once before the message: a value that carried a
    // comma has put a key of its own into the text.
    bool namesFileRepeated = false;
};

SelectorCommand parseSelectorCommand(std::string_view text);

}  // namespace kivnames
