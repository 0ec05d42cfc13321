// The panel side of the tabs Barline(14), General, Offset and Line (4): their
// input boxes, presets and help buttons, and the Barline tab's tools that run
// their own loops over the selection: Verify barlines, Discover and Remove
// short overlaps, each with its report in KIVEDIT.PRN.
#pragma once

#include "run_checks.h"

#include "control/services/options/shell_values.h"
#include "control/services/panel_music_file.h"
#include "control/services/selection/panel_selection.h"

#include "common/names/names_file.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::editor {

struct StructureLinks {
    forms::Form& panel;
    services::PanelSelection& selection;
    services::PanelMusicFile& file;
    const names::NamesTable& names;
    services::ShellValues shell;
    const settings::ProjectOptionValues& options;
    GeneralRelations& relations;  // the General tab's lists, as clicked
};

class StructureTabs {
public:
    // Gives the tabs' controls their handlers.
    explicit StructureTabs(StructureLinks links);

private:
    void verify();
    void discover();
    void removeOverlaps();
    void barlineBox(const std::string& name, int index, bool span);
    void margin();
    void bracketField(const char* field);
    std::vector<std::string> header(const std::string& title) const;

    StructureLinks links_;
    std::int32_t barErrorCount_ = 0;
};

}  // namespace kiv::editor
