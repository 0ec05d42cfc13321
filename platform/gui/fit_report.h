// Whether what a form shows fits: for tests that open the forms of the programs
// in real windows. KIV_GUI_FIT names a host file; for every state of a shown
// form's tab controls, once it is drawn, the back end appends a line for each
// control that does not fit, then the line "checked <form> <tabs>":
//   misfit frmX.chkA CheckBox caption 120 17 needs 131 17 "Long caption"
//   misfit frmX.cmdB Button outside 300 20 75 25 in 360 40
//   misfit frmX.lblC Label designed-outside 8 432 265 17 in 572 419  (the design puts it there)
//   misfit frmX.optC Option frame 4 8 119 17 in 1 12 129 49     (above the frame's inner area)
//   misfit frmX.cmdD Button over cmdE               (cmdE, drawn over it, hides some of it;
//   misfit frmX.picP Picture designed-over cmdE      the design keeps them apart / lays one
//                                                    over the other; of a label only its text
//                                                    counts, of a frame its box and contents)
//   A control the design puts wholly out of sight (below the form) is not reported.
//   checked frmX 0,2
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kiv::gui {

class FitReport {
public:
    // nullptr when KIV_GUI_FIT is not set.
    static std::unique_ptr<FitReport> fromEnvironment();
    explicit FitReport(std::filesystem::path file) : file_(std::move(file)) {}

    void append(const std::string& text) const;

private:
    std::filesystem::path file_;
};

}  // namespace kiv::gui
