// The state of KivSkore, held for the life of the process: the settings that
// every start-up reads again from KIVCNTRL.INI and KIVPROJ.PRO, the paths
// derived from them, the selection and the print's files per page.
#pragma once

#include "common/names/names_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kivskore {

struct SkoreSettings {
    // KIVCNTRL.INI, values as written after the "="; empty when the key is absent.
    std::string workDrive;
    std::string scorePath;
    std::string pagePath;
    std::string scorlasPath;
    std::string notepadPath;
    std::string justPath;
    std::string scoreEngineProgramPath;
    // KIVPROJ.PRO.
    std::string musDirectory;
    std::string preferedSuffix;
    std::int16_t warnOnPathLength = 0;
};

struct SkoreState {
    std::string programFolder;  // the current folder at start-up, without a trailing "\"
    std::string namesFileName = "NAMES.KIV";
    std::string namesFilePath;  // program folder + "\" + names file name; the work space changes it
    SkoreSettings settings;
    std::string scoreFolder;  // ScorePath up to its last "\" (kept)
    std::string drawProgram;  // DRAW4.EXE or DRAW.EXE in the SCORE folder; empty when neither
    std::string justProgram;  // JUST4.EXE or JUST.EXE in the SCORE folder; empty when neither
    std::string osCode;
    int filesPerPrintPage = 1;
    bool scoreEngineShown = false;  // the ScoreEngine frame is visible: SCORE runs may use ScoreEngine
    kiv::names::NamesTable names;

    std::string inProgramFolder(std::string_view name) const { return programFolder + "\\" + std::string(name); }
    std::vector<std::string> selection() const { return {names.names.begin(), names.names.begin() + names.count}; }
};

}  // namespace kivskore
