#include "line_comparison.h"

#include "common/eps/eps_lines.h"

#include <algorithm>
#include <cstring>

namespace kivcmpps {
namespace {

namespace eps = kiv::eps;

// The length of the bytes both texts begin with.
std::size_t commonPrefix(std::string_view a, std::string_view b) {
    const std::size_t size = std::min(a.size(), b.size());
    constexpr std::size_t kBlock = 256;
    std::size_t i = 0;
    while (i + kBlock <= size && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0) i += kBlock;
    while (i < size && a[i] == b[i]) ++i;
    return i;
}

// The start of a line both texts have at the same offset, with the same lines
// before it, as far on as the first `common` bytes, which both hold, allow. A
// CR as the last common byte may end its line alone in one text and with an LF
// in the other, so the lines before it are taken only up to the one before.
std::size_t commonLinesEnd(std::string_view a, std::size_t common) {
    if (common < 2) return 0;
    std::size_t at = common - 1;
    while (at > 0 && a[at - 1] != '\r' && a[at - 1] != '\n') --at;
    if (at == 0) return 0;
    // `at` follows a CR or LF; the LF of a CR LF belongs with its CR.
    if (a[at - 1] == '\r' && a[at] == '\n') ++at;
    return at;
}

void addDifference(Comparison& c, std::size_t number, const eps::EpsLine* line1, const eps::EpsLine* line2) {
    ++c.differences;
    c.report.push_back("Different line. Line number = " + std::to_string(number));
    c.report.push_back(line1 ? "File1 has: " + std::string(line1->text) : "File1 has no such line");
    c.report.push_back(line2 ? "File2 has: " + std::string(line2->text) : "File2 has no such line");
}

}  // namespace

Comparison compareTexts(std::string_view bytes1, std::string_view bytes2, const std::string& file1,
                        const std::string& file2) {
    Comparison c;
    // The lines both texts begin with are equal: they are counted, not compared.
    const std::size_t same = commonLinesEnd(bytes1, commonPrefix(bytes1, bytes2));
    std::size_t number = eps::countLineEnds(bytes1.substr(0, same)).ends;
    eps::EpsLineReader reader1(bytes1), reader2(bytes2);
    reader1.seek(same);
    reader2.seek(same);
    for (eps::EpsLine line1, line2;;) {
        const bool in1 = reader1.next(line1);
        const bool in2 = reader2.next(line2);
        if (!in1 && !in2) break;
        ++number;
        if (in1 && in2 && line1.text == line2.text) continue;
        addDifference(c, number, in1 ? &line1 : nullptr, in2 ? &line2 : nullptr);
    }
    c.report.insert(c.report.end(), {" ", " ", "Compared files " + file1 + " and " + file2,
                                     "Number of differences: " + std::to_string(c.differences)});
    return c;
}

}  // namespace kivcmpps
