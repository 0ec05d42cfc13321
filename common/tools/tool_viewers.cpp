/*
 * Picks the viewer's program, the row's own before the Notepad setting, and hands the file to
 * launch::ViewFile.
 */
#include "common/tools/tool_viewers.h"

namespace kiv::tools {

void viewFile(const ToolViewer& viewer, std::string_view path, std::string_view osCode, std::string_view notepadPath) {
    std::string_view program = viewer.program.empty() ? notepadPath : viewer.program;
    if (program.empty() && viewer.nothingWithoutProgram) return;
    launch::ViewFile(path, program, osCode, viewer.options);
}

}  // namespace kiv::tools
