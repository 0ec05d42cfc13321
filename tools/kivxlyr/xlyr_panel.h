// KivXlyr's panel frmKivXlyr: the start-up (control file, project options,
// font names, profile), the selection, the analysis and extraction settings,
// Analyze and Run, help and the profile written at Return and Exit.
#pragma once

#include "analysis_report.h"
#include "xlyr_profile.h"

#include "common/score_files/font_metrics.h"
#include "common/tools/tool_panel.h"

#include <string>
#include <vector>

namespace kivxlyr {

class XlyrPanel {
public:
    XlyrPanel();
    void run() { panel_.run(); }

private:
    void load();
    void readINI();
    void getMasterProfile();
    void setViewButtons(const kiv::names::NamesTable& names);
    void applyProfile();
    XlyrProfile currentProfile() const;
    void writeProfile(const std::vector<std::string>& lines);
    void askMaxSyllable();
    void askRefrains();
    void askCopyFolder();
    void analyze();
    void extract();
    bool runChecks();
    std::string dateTime() const;

    kiv::tools::ToolPanel panel_;
    kiv::forms::Form& form_;
    std::string libPath_;
    std::string fontPreference_;
    kiv::score_files::FontNameTable fontNames_{};
    XlyrProfile profile_;
    std::vector<int> refrains_;
    Analysis analysis_;
};

}  // namespace kivxlyr
