// The PostScript check of the EPS tests: Ghostscript runs a file as a printer
// would (nothing drawn, the null page device) and tells whether it is a
// working PostScript program.
#pragma once

#include <filesystem>
#include <string>

namespace kiv::testkit {

struct Rendering {
    bool ok = false;     // gs ended with status 0 and wrote no "Error:" line
    std::string output;  // what gs wrote (its messages), for the test's report
};

// gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage FILE, the file named as
// one argument (no shell).
Rendering renderPostScript(const std::filesystem::path& file);
// The text the file prints, as Ghostscript's text device lays it out; empty
// when it does not print.
std::string printedText(const std::filesystem::path& file);
// Its pages as a grey-scale raster at 36 dots an inch; empty when it does not print.
std::string printedPixels(const std::filesystem::path& file);
// The same for bytes, through a temporary file.
Rendering renderPostScriptBytes(const std::string& bytes);

}  // namespace kiv::testkit
