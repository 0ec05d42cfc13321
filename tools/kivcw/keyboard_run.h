// KivCW's whole run, done while its only form frmKivCW loads: the SCORE folder
// from KIVCNTRL.INI, the STM option from KIVINPUT.INI, the base name from
// KIVINPUT.PAR, the keyboard-input file <base>.KIV converted into <base>.SCO and
// its twin Z in the SCORE folder, and one line in the SCORE folder's KIVLOG.LOG.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kivcw {

// `linkScore` on the lines of KIVCNTRL.INI: the SCORE folder with its trailing
// "\", or the message that ends the run.
struct ScoreFolder {
    std::string folder;
    std::string refusal;
};
ScoreFolder scoreFolderOf(const std::vector<std::string>& controlLines);

// `processParfile` on the lines of KIVINPUT.PAR.
struct BaseName {
    std::string name;      // upper case; empty when the file names none
    int counted = 0;       // lines that are not comments
    bool refused = false;  // not a plain name of a letter, letters and digits, and a digit
};
BaseName baseNameOf(const std::vector<std::string>& parLines);

// The STM option of KIVINPUT.INI: the first character of the last "STM=" value, upper-cased.
char stmOption(const std::vector<std::string>& optionLines);

void runKeyboardConverter();

}  // namespace kivcw
