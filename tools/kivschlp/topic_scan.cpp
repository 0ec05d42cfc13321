/*
 * Turns the files of a help folder into three rows of button captions. scanTopics first tries the
 * fixed letter and number names against `readable`, then goes through the listed files for the
 * rest. A set of the names already used keeps that last pass from repeating them.
 */
#include "topic_scan.h"

#include "platform/ascii_text.h"

#include <algorithm>
#include <set>
#include <utility>

namespace kivschlp {
namespace {

// Eight characters, a dot and a three-character suffix, the DOS form of a name.
constexpr size_t kLongestName = 12;

std::string twoDigits(int n) {
    std::string text = n < 10 ? std::string("0") : std::string();
    text += std::to_string(n);
    return text;
}

}  // namespace

std::string otherCaption(const std::string& fileName) {
    if (fileName.empty()) return {};
    std::string caption(1, fileName.front());
    // The first dot ends the caption, so a second dot in the name is never reached.
    for (size_t i = 1; i < fileName.size() && fileName[i] != '.'; ++i) {
        char c = fileName[i];
        caption += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return caption;
}

TopicRows scanTopics(const std::string& folder, const std::function<bool(const std::string&)>& readable,
                     const std::vector<std::string>& listed) {
    TopicRows rows;
    std::set<std::string> taken;
    auto add = [&](std::vector<std::string>& row, const std::string& caption, const std::string& name) {
        if (!readable(folder + name)) return;
        row.push_back(caption);
        // The fixed passes store the upper-case name they built, but the listed pass looks a name
        // up as the folder spells it.
        taken.insert(name);
        ++rows.fileCount;
    };
    // The suffix is the outer loop, so A.HLP, B.HLP and A-4.HLP give the captions A, B, A.
    for (const char* suffix : {".HLP", "-4.HLP"})
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            std::string name(1, letter);
            add(rows.letters, name, name + suffix);
        }
    for (auto [prefix, suffix] : {std::pair{"CODE", ".HLP"}, std::pair{"COD", "-4.HLP"}})
        for (int n = 0; n <= 99; ++n) {
            std::string name(prefix);
            name += twoDigits(n);
            name += suffix;
            add(rows.numbers, twoDigits(n), name);
        }
    for (const std::string& name : listed) {
        std::string big = kiv::platform::asciiUpper(name);
        bool help = big.size() >= 4 && big.compare(big.size() - 4, 4, ".HLP") == 0;
        if (!help || name.size() > kLongestName || taken.count(name) || !readable(folder + name)) continue;
        std::string caption = otherCaption(name);
        rows.others.push_back(caption);
        taken.insert(name);
        ++rows.fileCount;
        rows.longestOther = std::max(rows.longestOther, caption.size());
    }
    return rows;
}

}  // namespace kivschlp
