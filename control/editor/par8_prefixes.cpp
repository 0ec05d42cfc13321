#include "par8_prefixes.h"

#include "common/music/font_prefix.h"
#include "common/vb_numbers.h"

#include <algorithm>

namespace kiv::editor {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// A "__" before two digits becomes "_"; one before anything else stays as it is.
std::string singleUnderscores(std::string text) {
    std::size_t from = 0;
    for (std::size_t at = text.find("__"); at != std::string::npos; at = text.find("__", from)) {
        if (music::prefixAt(text, at + 1)) {
            text.erase(at, 1);
            from = at > 0 ? at - 1 : 0;
        } else {
            from = at + 1;
        }
    }
    return text;
}

}  // namespace

std::optional<std::string> prefixOfPar8(float par8) {
    std::string s = vbPlain(par8, Precision::Single);
    if (s.size() == 4 && s.starts_with("10")) return std::string("_") + s.substr(2);
    if (s.size() == 4 && s.starts_with("11")) return std::string("__") + s.substr(2);
    if (s.size() == 2 && par8 >= 90 && par8 <= 99) return std::string("_") + s;
    return std::nullopt;
}

std::string withPrefix(std::string text, const std::string& prefix) {
    const std::string marker = "_**";
    text = singleUnderscores(std::move(text));
    // Each prefix becomes the marker: an underscore and the digits that follow it, up
    // to two (an underscore at the end counts as a prefix too).
    std::string marked;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t follow = std::min<std::size_t>(2, text.size() - i - 1);
        bool prefixHere = text[i] == '_';
        for (std::size_t k = 1; prefixHere && k <= follow; ++k) prefixHere = digit(text[i + k]);
        if (prefixHere) {
            marked += marker;
            i += 1 + follow;
        } else {
            marked += text[i++];
        }
    }
    if (!marked.starts_with(marker)) marked.insert(0, marker);
    std::string out;
    for (std::size_t at = 0;;) {
        std::size_t m = marked.find(marker, at);
        out.append(marked, at, m == std::string::npos ? std::string::npos : m - at);
        if (m == std::string::npos) return out;
        out += prefix;
        at = m + marker.size();
    }
}

void replacePar8(music::ItemTable& t, RunCounters& c) {
    for (music::Item& item : t.rows()) {
        if (item.par[1] != music::kTextCode || item.par[8] == 0.0f) continue;
        // An override of no known form leaves its text as it is.
        std::optional<std::string> prefix = prefixOfPar8(item.par[8]);
        if (!prefix) continue;
        std::string rebuilt = withPrefix(item.text, *prefix);
        if (rebuilt == item.text) continue;
        item.text = std::move(rebuilt);
        item.par[8] = 0;
        ++c.fileChangeCount;
    }
}

}  // namespace kiv::editor
