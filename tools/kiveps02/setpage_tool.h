// KivEps02: started with no command line, it runs at once over the EPS
// selection, removing the setpage statement from every file that holds one,
// shows its summary kiveps02.sum and ends. Its panel shows the run's progress.
#pragma once

#include "common/eps/eps_frame.h"

#include <string>

namespace kiveps02 {

inline constexpr std::string_view kTitle = "KivEps02 - Edit EPS file - ";
inline constexpr std::string_view kSummary = "kiveps02.sum";
inline constexpr std::string_view kProfile = "KIVEPS02.PRO";

kiv::forms::FormDef eps02Form();

class SetpageTool {
public:
    SetpageTool();
    void run();  // the whole program: start-up, the run, the end

private:
    void loadProfile();
    void saveProfile();
    void runSelection();
    bool scanFile(const std::string& path, int i, int n);  // true when the file holds a setpage statement
    bool copyFile(const std::string& path);                // true when a line left the file

    kiv::eps::EpsFrame frame_;
    std::string profilePath_;
};

}  // namespace kiveps02
