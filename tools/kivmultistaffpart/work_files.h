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

// One work file: its lines end to end, each followed by CR LF as the file holds
// them (a line read from the input holds no CR or LF of its own), so that a
// diverted part takes little more memory than its text.
class WorkFile {
public:
    WorkFile() = default;
    WorkFile(const std::vector<std::string>& lines) {  // NOLINT: a work file is its lines
        for (const std::string& line : lines) push_back(line);
    }
    void push_back(std::string_view line) {
        bytes_ += line;
        bytes_ += "\r\n";
    }
    const std::string& bytes() const { return bytes_; }
    // The part is whole: its text takes no more room than it needs.
    void close() { bytes_.shrink_to_fit(); }

private:
    std::string bytes_;
};

using WorkFiles = std::map<std::string, WorkFile, std::less<>>;

// Reads one work file from its first line, as an open of the file would.
class WorkFileReader {
public:
    WorkFileReader(const WorkFiles& files, std::string name) : name_(std::move(name)) {
        auto it = files.find(name_);
        if (it != files.end()) file_ = &it->second;
    }
    bool opened() const { return file_ != nullptr; }
    const std::string& name() const { return name_; }
    // The next line; false at the end of the file.
    bool next(std::string& line) {
        if (!file_ || pos_ >= file_->bytes().size()) return false;
        const std::string& bytes = file_->bytes();
        std::size_t end = bytes.find("\r\n", pos_);
        line.assign(bytes, pos_, end - pos_);
        pos_ = end + 2;
        return true;
    }
    // The next line; at the end of the file the run stops, naming what was looked for.
    std::string nextBefore(std::string_view lookedFor) {
        std::string line;
        if (!next(line)) throw RunStop{name_ + " ends before a line with " + std::string(lookedFor) + ". Run aborted"};
        return line;
    }

private:
    std::string name_;
    const WorkFile* file_ = nullptr;
    std::size_t pos_ = 0;
};

}  // namespace kivmsp
