#include "line_comparison.h"

#include "common/eps/eps_lines.h"

#include <algorithm>

namespace kivcmpps {

std::vector<std::string_view> textLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    lines.reserve(bytes.size() / 24 + 1);
    kiv::eps::EpsLineReader reader(bytes);
    for (kiv::eps::EpsLine line; reader.next(line);) lines.push_back(line.text);
    return lines;
}

Comparison compareLines(const std::vector<std::string_view>& lines1, const std::vector<std::string_view>& lines2,
                        const std::string& file1, const std::string& file2) {
    Comparison c;
    std::size_t count = std::max(lines1.size(), lines2.size());
    for (std::size_t i = 0; i < count; ++i) {
        bool in1 = i < lines1.size();
        bool in2 = i < lines2.size();
        if (in1 && in2 && lines1[i] == lines2[i]) continue;
        ++c.differences;
        c.report.push_back("Different line. Line number = " + std::to_string(i + 1));
        c.report.push_back(in1 ? "File1 has: " + std::string(lines1[i]) : "File1 has no such line");
        c.report.push_back(in2 ? "File2 has: " + std::string(lines2[i]) : "File2 has no such line");
    }
    c.report.insert(c.report.end(), {" ", " ", "Compared files " + file1 + " and " + file2,
                                     "Number of differences: " + std::to_string(c.differences)});
    return c;
}

}  // namespace kivcmpps
