// KivDecom's panel frmDecom: what the work file lists, the settings of the
// profile, the bars per output file, the output folder, Run, SCORE on the
// first new page, Help and Return.
#pragma once

#include "decom_inputs.h"
#include "page_assembly.h"

#include "platform/forms/form.h"

#include <memory>
#include <string>

namespace kivdecom {

inline constexpr int kPanelWidth = 7380;   // twips, outer
inline constexpr int kPanelHeight = 4185;  // twips, outer, on "XP"

kiv::forms::FormDef decomForm();

class DecomPanel {
public:
    DecomPanel();
    void run();

private:
    void load();
    std::string probeOsCode(bool atStartUp);
    void KivInitialize();
    void getProfile();
    void readWorkFile();
    void barsPerOutputClick();
    void pathClick();
    void runClick();
    void scoreClick();
    void Help(const std::string& keyword);
    void setOutputToolTips(const char* pathTip);

    kiv::forms::Form form_;
    std::string startFolder_;
    std::string scoreProgram_;
    std::string scoreFolder_;
    std::string outputFolder_;
    DecomProfile profile_;
    WorkList work_;
    std::unique_ptr<BarSource> bars_;
};

}  // namespace kivdecom
