// The log KIVRECOV.PRN: one line an entry, written as it goes, so that a run
// that ends early leaves the log as far as it came.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivrecov {

inline constexpr std::string_view kLogName = "KIVRECOV.PRN";

class RecoveryLog {
public:
    RecoveryLog() = default;  // keeps its lines in memory only
    explicit RecoveryLog(std::string path) : path_(std::move(path)) {}

    // Creates (replaces) the file; false when it cannot be written.
    bool create();
    void line(std::string_view text);
    const std::vector<std::string>& lines() const { return lines_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> lines_;
};

}  // namespace kivrecov
