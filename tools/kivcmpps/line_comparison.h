// The line-by-line comparison of two text files (normally two EPS files) into
// the report KIVCMPPS.TXT: three lines for every line number at which the
// files differ, then the files compared and the number of differences. A line
// that only one file has is a difference too, its missing side said so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivcmpps {

struct Comparison {
    std::vector<std::string> report;
    int differences = 0;
};

// The files' bytes compared line by line (lines without their ends).
Comparison compareTexts(std::string_view bytes1, std::string_view bytes2, const std::string& file1,
                        const std::string& file2);

}  // namespace kivcmpps
