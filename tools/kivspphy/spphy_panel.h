// KivSpPhy's panel frmKivSpPhy: the part files written by this run, each
// opened in SCORE on a click; Return ends the program. The extraction runs
// while the panel loads.
#pragma once

#include "part_files.h"

#include "platform/forms/form.h"

#include <string>

namespace kivspphy {

inline constexpr int kPanelWidth = 7500;  // twips, outer
inline constexpr int kPanelHeight = 4500;

kiv::forms::FormDef spPhyForm();

class SpPhyPanel {
public:
    SpPhyPanel();
    void run();

private:
    void load();
    void loadINI();
    void getProfile();
    void RunScore(const std::string& path);

    kiv::forms::Form form_;
    std::string startFolder_;
    std::string workDrive_;
    std::string scoreProgram_;
    std::string scoreFolder_;
    ExtractionProfile profile_;
    int written_ = 0;
};

}  // namespace kivspphy
