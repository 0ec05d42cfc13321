// KivSeps4id: started by the switchboard with the EPS tools' caller token, it
// runs the outside program seps4id (its path is Seps4idProgramPath= of
// KIVCNTRL.INI) once on every file of the EPS selection, which seps4id changes
// in place, and shows the summary KivSeps4id.sum of the files it passed on.
#pragma once

#include "common/eps/eps_frame.h"

#include <string>
#include <vector>

namespace kivseps4id {

inline constexpr std::string_view kSummary = "KivSeps4id.sum";
inline constexpr std::string_view kPathKey = "Seps4idProgramPath=";

kiv::forms::FormDef seps4idForm();

// The seps4id path of KIVCNTRL.INI's lines: the last line (not beginning with
// "*") whose first 19 characters are exactly "Seps4idProgramPath=". `check`
// runs on each such path as it is met (a missing program ends the program).
std::string seps4idPath(const std::vector<std::string>& iniLines,
                        const std::function<void(const std::string&)>& check = {});

class Seps4idTool {
public:
    Seps4idTool();
    void run();  // start-up, then the panel until Return

private:
    void findSeps4id();
    void runSelection();

    kiv::eps::EpsFrame frame_;
    std::string seps4id_;
};

}  // namespace kivseps4id
