/*
 * Reads the folder picker's answer file, where a later answer line replaces an earlier one, and
 * then applies the caller's options to the file and the text.
 */
#include "common/launch/folder_answer.h"

#include "common/strings.h"
#include "platform/files.h"
#include "platform/text_lines.h"

namespace kiv::launch {

void clearFolderAnswer(std::string_view path) { platform::removeFile(path); }

std::string SetFolderResult(std::string_view path, const FolderAnswerOptions& options) {
    std::string answer;
    auto lines = platform::readLines(path);
    if (!lines) return answer;
    for (const std::string& line : *lines)
        if (!line.empty() && line.front() != '*') answer = trimRight(line);
    if (options.deleteAfterRead) platform::removeFile(path);
    if (options.dropTrailingBackslash && !answer.empty() && answer.back() == '\\') answer.pop_back();
    return answer;
}

}  // namespace kiv::launch
