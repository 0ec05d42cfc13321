// KivCut's panel frmKivCut: the file selection (a text box, and Select file,
// which takes dropped files), the three operations, Run and Cancel.
#pragma once

#include "file_cut.h"

#include "common/tools/tool_panel.h"

#include <optional>

namespace kivcut {

inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"

kiv::forms::FormDef cutForm();

class CutPanel {
public:
    CutPanel();
    void run() { panel_.run(); }

private:
    void load();
    void takeSingleFile();
    void runCut();

    kiv::tools::ToolPanel panel_;
    std::optional<FileCut> cut_;
};

}  // namespace kivcut
