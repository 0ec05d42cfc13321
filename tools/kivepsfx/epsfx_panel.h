// KivEpsFx's panel frmKivEpsFx: the EPS selection, the tab "Move Fontinit"
// (the fixing run), the tab "Font change" (the font analysis, the font picker
// of the replacement and the same run), and the tab "Fix statusdict" (the
// hand-off to KivEps02).
#pragma once

#include "font_fixing.h"

#include "common/eps/eps_frame.h"
#include "common/score_files/font_metrics.h"

#include <string>
#include <vector>

namespace kivepsfx {

inline constexpr std::string_view kSummary = "KivEpsFx.sum";
inline constexpr int kPanelHeight = 6660;

kiv::forms::FormDef epsFxForm();

class EpsFxPanel {
public:
    EpsFxPanel();
    void run() { frame_.run(); }

private:
    void load();
    void analyze();
    void fix();
    void finishRun();  // the panel after Analyze and Run
    bool fixFile(const std::string& path, int i, int n, kiv::eps::SummaryReport& summary);
    void openPicker(bool from);
    void picked();
    void kivEps02();
    std::string pscFontName(std::string_view number) const;
    FontChange change();

    kiv::eps::EpsFrame frame_;
    kiv::score_files::FontNameTable pscFonts_;
    std::vector<std::string> windowsFonts_;
    bool pickingFrom_ = true;
};

}  // namespace kivepsfx
