/*
 * Opens programs and documents through the platform's process start, using the extension table in
 * the platform settings to find a document's program. Opening tries the target as a program first
 * and looks up an association only if that fails.
 */
#include "common/launch/documents.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text_lines.h"

namespace kiv::launch {

std::string associatedProgram(std::string_view documentPath, const platform::PlatformSettings& settings) {
    // The folder goes first, so that a dot in it, as in "C:\KIV.X\NOEXT", is not taken for an
    // extension.
    std::string name = withoutPath(documentPath);
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    auto program = settings.get("Associations", upperCase(name.substr(dot + 1)));
    return program ? trimBlanks(*program) : std::string{};
}

bool OpenDocument(std::string_view target, std::string_view parameters) {
    std::string program(target), arguments(parameters);
    if (platform::resolveProgram(program).empty()) {
        if (!platform::fileExists(target)) return false;
        program = associatedProgram(target);
        // For a document the path itself becomes the argument text, and the caller's `parameters`
        // are dropped.
        arguments = std::string(target);
        if (program.empty() || platform::resolveProgram(program).empty()) return false;
    }
    return platform::runAndWait(program, arguments, {.folder = {}, .windowStyle = 1}) != -1;
}

std::string FindBrowser(std::string_view scratchFolder) {
    std::string scratch = inFolder(scratchFolder, "temphtm.HTM");
    if (!platform::writeLines(scratch, {"<HTML> <\\HTML>"})) return {};
    // The lookup uses only the scratch file's name, so its contents do not affect the answer.
    std::string program = associatedProgram(scratch);
    platform::removeFile(scratch);
    return program;
}

}  // namespace kiv::launch
