#include "common/tools/tool_viewers.h"

namespace kiv::tools {

void viewFile(const ToolViewer& viewer, std::string_view path, std::string_view osCode,
              std::string_view notepadPath) {
    launch::ViewFile(path, viewer.program.empty() ? notepadPath : viewer.program, osCode, viewer.options);
}

}  // namespace kiv::tools
