/*
 * Asks an external probe program for the platform and reads the answer file it leaves in the
 * current folder. GetOs handles the files and the run, and parseProbeAnswer works on the lines
 * alone.
 */
#include "common/tools/platform_probe.h"

#include "common/file_paths.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kiv::tools {
ProbeAnswer parseProbeAnswer(const std::vector<std::string>& lines, PlatformLine rule) {
    ProbeAnswer answer;
    bool platformLine = false;
    for (const std::string& line : lines) {
        // An empty line is not a comment: it counts as a platform or bits line.
        if (!line.empty() && line.front() == '*') continue;
        // With LastLine each further line overwrites the previous one, and bits stays empty.
        if (!platformLine || rule == PlatformLine::LastLine) {
            answer.osCode = line.substr(0, 2);
            answer.platformText = line;
            platformLine = true;
        } else {
            answer.bits = line.substr(0, 2);
            break;
        }
    }
    return answer;
}

ProbeAnswer GetOs(std::string_view osCode, const GetOsOptions& options) {
    if (!FileExists(kProbe))
        platform::fatal(std::string(options.missingProbe), platform::kCritical, std::string(options.title));
    platform::removeFile(kProbeAnswer);
    launch::runWith(kProbe, osCode, options.run);
    auto lines = platform::readLines(kProbeAnswer);
    if (!lines) platform::fatal(std::string(options.openError), platform::kCritical, std::string(options.title));
    // The lines are already in memory, so the file can go.
    platform::removeFile(kProbeAnswer);
    return parseProbeAnswer(*lines, options.platformLine);
}

}  // namespace kiv::tools
