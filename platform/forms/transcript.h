// The transcript of a session: one line per thing the user would have seen,
// appended by every process of the session in turn.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::forms {

// "text" with " doubled and control characters written as <CR>, <LF>, <TAB>, <xx>.
std::string quote(std::string_view text);
// A word as it stands when it has no blank, quote or control character, else quoted.
std::string word(std::string_view text);
std::string words(const std::vector<std::string>& list);

class Transcript {
public:
    Transcript() = default;                           // kept in memory
    explicit Transcript(std::filesystem::path file);  // appended to the file, line by line
    void write(const std::string& line);
    const std::string& text() const { return text_; }  // what this process wrote

private:
    std::optional<std::filesystem::path> file_;
    std::string text_;
};

}  // namespace kiv::forms
