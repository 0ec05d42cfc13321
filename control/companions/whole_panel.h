// frmWhole, "Page layout & Whole rest processing": works on the part files of
// the last extraction as $IV$PLIT.WRK lists them. It shows the first of them
// in SCORE, runs SCORE's page program over them, reduces their consecutive
// whole rests to multibar rests, starts the bar repacker KIVDECOM.EXE, and
// deletes them. The part-extraction panel opens it and is hidden meanwhile.
#pragma once

#include "control/companions/extraction_results.h"
#include "control/services/options/shell_values.h"

#include "common/names/names_file.h"
#include "common/settings/control_settings.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <vector>

namespace kiv::companions {

struct WholeLinks {
    services::ShellValues shell;
    settings::ProjectOptionValues& options;    // the initial folder, which the opening reads again
    const settings::ControlSettings& control;  // ScorePath, PagePath
    names::NamesTable& names;
    services::LauncherLink opener;               // the part-extraction panel
    std::function<std::string()> stavesInPart;   // its staves-in-part field
    std::function<PartFilePattern()> partFiles;  // how its profile names the part files
    std::function<void()> extractedDeleted;      // disables its result buttons
};

forms::FormDef wholeForm();

class WholePanel {
public:
    explicit WholePanel(WholeLinks links);

    forms::Form& form() { return form_; }

private:
    void load();
    void run();
    void deleteAll();
    void page();
    void kivDecom();
    void scoreOn(const std::string& path);
    void leave();
    std::string workFilePath() const;
    // The listed files Delete and Run may touch.
    PartFileChoice partFilesOf(const std::vector<WorkRecord>& records) const;
    std::vector<std::string> selection() const;  // the extraction's input
    // The closing box of a run that skipped records or left files unread.
    void tellLeftAlone(const PartFileChoice& parts, const std::vector<std::string>& notReadWhole) const;

    WholeLinks links_;
    forms::Form form_;
    std::vector<std::string> extracted_;  // the extracted-files list
    std::string pageResult_;
    bool busy_ = false;
};

}  // namespace kiv::companions
