// The folder picker's answer file KIVFOLDR.KIV: comment lines beginning with
// "*", then the chosen folder (an empty line when the user cancelled).
#pragma once

#include <string>
#include <string_view>

namespace kiv::launch {

inline constexpr std::string_view kFolderAnswerFile = "KIVFOLDR.KIV";

struct FolderAnswerOptions {
    bool deleteAfterRead = false;        // the finder and KivAnli2 remove the answer file
    bool dropTrailingBackslash = false;  // KivAnli2 strips one trailing "\"
};
inline constexpr FolderAnswerOptions kSwitchboardFolderAnswer{};

// Deletes a stale answer file; a caller runs this before it starts the picker,
// so that an old answer is never taken as the user's choice.
void clearFolderAnswer(std::string_view path = kFolderAnswerFile);

// SetFolderResult: the last non-empty line that does not begin with "*",
// trailing blanks removed; empty when the file cannot be read or holds none.
std::string SetFolderResult(std::string_view path = kFolderAnswerFile,
                            const FolderAnswerOptions& options = kSwitchboardFolderAnswer);

}  // namespace kiv::launch
