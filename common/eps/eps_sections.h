// The binary and data sections of an EPS file ("%%BeginBinary:" ... "%%EndBinary",
// "%%BeginData:" ... "%%EndData"): their bytes are data, not program lines, and
// every rewriter copies them as read. A walk over the lines asks of each trimmed
// line whether a section holds it.
#pragma once

#include <string_view>

namespace kiv::eps {

// The end line of the section that the trimmed line opens; empty when it opens none.
constexpr std::string_view sectionEnd(std::string_view trimmed) {
    if (trimmed.starts_with("%%BeginBinary:")) return "%%EndBinary";
    if (trimmed.starts_with("%%BeginData:")) return "%%EndData";
    return {};
}

// Words that every line opening or closing a section holds, for a walk that only
// looks at lines holding given words (it looks at other DSC comments too).
inline constexpr std::string_view kSectionWords[] = {"%%Begin", "%%End"};

class Sections {
public:
    // True when the line is part of a section (its begin and end lines included).
    bool holds(std::string_view trimmed) {
        if (!end_.empty()) {
            if (trimmed.starts_with(end_)) end_ = {};
            return true;
        }
        end_ = sectionEnd(trimmed);
        if (!end_.empty()) begin_ = trimmed;
        return !end_.empty();
    }
    bool open() const { return !end_.empty(); }
    std::string_view begin() const { return begin_; }  // the begin line of the section open or last opened

private:
    std::string_view end_, begin_;
};

}  // namespace kiv::eps
