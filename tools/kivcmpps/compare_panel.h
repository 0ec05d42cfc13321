// KivCmpPS's panel: two files, each chosen with its own Select button (or by
// dropping files on it), compared line by line into KIVCMPPS.TXT, which is
// shown in Notepad. Started by the switchboard with the EPS tools' caller token.
#pragma once

#include "common/eps/eps_frame.h"

namespace kivcmpps {

inline constexpr std::string_view kReport = "KIVCMPPS.TXT";
inline constexpr int kPanelHeight = 6330;  // twips, on every platform

kiv::forms::FormDef comparePanelForm();

class ComparePanel {
public:
    ComparePanel();
    void run();

private:
    void chosen(const char* textBox);
    void compare();
    void help();

    kiv::eps::EpsFrame frame_;
};

}  // namespace kivcmpps
