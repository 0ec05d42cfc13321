// The work files of one run: each diverted part as its lines, by file name,
// kept while the run goes on and written into the start folder only when the
// run leaves them behind.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kivmsp {

// Thrown where the run stops: the message (critical icon) that ends the program.
struct RunStop {
    std::string message;
};

inline constexpr std::string_view kBottomFile = "KIVMULTISTAFF_NEW.TXT";
inline std::string upperPartFile(std::string_view n) { return "KIVMULTISTAFF_P" + std::string(n) + ".TXT"; }

using WorkFiles = std::map<std::string, std::vector<std::string>, std::less<>>;

// Reads one work file from its first line, as an open of the file would.
class WorkFileReader {
public:
    WorkFileReader(const WorkFiles& files, std::string name) : name_(std::move(name)) {
        auto it = files.find(name_);
        if (it != files.end()) lines_ = &it->second;
    }
    bool opened() const { return lines_ != nullptr; }
    const std::string& name() const { return name_; }
    // The next line; false at the end of the file.
    bool next(std::string& line) {
        if (!lines_ || pos_ >= lines_->size()) return false;
        line = (*lines_)[pos_++];
        return true;
    }
    // The next line; at the end of the file the run stops, naming what was looked for.
    std::string nextBefore(std::string_view lookedFor) {
        std::string line;
        if (!next(line))
            throw RunStop{name_ + " ends before a line with " + std::string(lookedFor) + ". Run aborted"};
        return line;
    }

private:
    std::string name_;
    const std::vector<std::string>* lines_ = nullptr;
    std::size_t pos_ = 0;
};

}  // namespace kivmsp
