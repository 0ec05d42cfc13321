/*
 * Turns two key=value files into SkoreSettings and derives from the SCORE path where its companion
 * programs lie. Both readers pass their entries through forEachEntry, which hands them over in
 * file order. readControlIni also sets scoreFolder, so it has to run before findScorePrograms, and
 * linkLines comes last because it prints what that search found.
 */
#include "skore_settings.h"

#include "common/file_paths.h"
#include "common/settings/key_value_reader.h"
#include "common/vb_numbers.h"

namespace kivskore {
namespace settings = kiv::settings;

namespace {

// Every key of the file in turn; a later line of the same key wins.
template <class F>
void forEachEntry(std::string_view path, const settings::KeyValueRules& rules, const kiv::platform::Message& failure,
                  F&& take) {
    // No entries means the file could not be read; the failure message has been passed to the
    // reader, and the settings stay as they were.
    auto entries = settings::readKeyValueFile(path, rules, failure);
    if (!entries) return;
    for (const auto& e : *entries) take(e.key, e.value);
}

}  // namespace

void readControlIni(SkoreState& state) {
    SkoreSettings& s = state.settings;
    forEachEntry(state.inProgramFolder("KIVCNTRL.INI"), settings::kControlIniRules,
                 settings::failedOpen("Failed to open KIVCNTRL.INI. Hit OK to terminate"),
                 [&](const std::string& key, const std::string& value) {
                     // The names are compared in capitals, so the rules have to deliver keys in
                     // capitals: "scorepath=" in the file arrives as SCOREPATH. Unknown keys are
                     // ignored.
                     if (key == "WORKDRIVE")
                         s.workDrive = value;
                     else if (key == "SCOREPATH")
                         s.scorePath = value;
                     else if (key == "PAGEPATH")
                         s.pagePath = value;
                     else if (key == "SCORLASPATH")
                         s.scorlasPath = value;
                     else if (key == "NOTEPADPATH")
                         s.notepadPath = value;
                     else if (key == "JUSTPATH")
                         s.justPath = value;
                     else if (key == "SCOREENGINEPROGRAMPATH")
                         s.scoreEngineProgramPath = value;
                 });
    state.scoreFolder = scoreFolderOf(s.scorePath);
}

void readProjectOptions(SkoreState& state) {
    SkoreSettings& s = state.settings;
    std::string path = state.inProgramFolder("KIVPROJ.PRO");
    // The reader puts the file's path in place of {path}. The second argument, 0, gives this box a
    // plain style, unlike the critical one for KIVCNTRL.INI.
    forEachEntry(path, settings::kProjectOptionsRules,
                 settings::failedOpen("Project options [{path}] could not be opened for input. Hit Enter to abort", 0),
                 [&](const std::string& key, const std::string& value) {
                     // The path length option takes the leading number and rounds it: "1abc" gives
                     // 1, "2.6" gives 3 and "abc" gives 0. A number that vbCInt cannot convert
                     // also becomes 0.
                     if (key == "MUSDIRECTORY")
                         s.musDirectory = value;
                     else if (key == "PREFEREDSUFFIX")
                         s.preferedSuffix = value;
                     else if (key == "WARNONPATHLENGTH")
                         s.warnOnPathLength = kiv::vbCInt(kiv::vbVal(value, kiv::ValRule::SettingsValue)).value_or(0);
                 });
}

std::string scoreFolderOf(const std::string& scorePath) {
    // For "C:\SCORE\SCORE.EXE" the last backslash is at index 8, so nine characters are kept:
    // "C:\SCORE\". The npos test is needed because npos + 1 wraps to 0 and would return an empty
    // string.
    auto slash = scorePath.rfind('\\');
    return slash == std::string::npos ? scorePath : scorePath.substr(0, slash + 1);
}

std::string programBesideScore(const std::string& scoreFolder, std::string_view first, std::string_view second) {
    // The order of the arguments is the preference: with both DRAW4.EXE and DRAW.EXE present,
    // DRAW4.EXE is returned.
    for (std::string_view name : {first, second}) {
        std::string path = scoreFolder + std::string(name);
        if (kiv::FileExists(path)) return path;
    }
    return {};
}

void findScorePrograms(SkoreState& state) {
    state.drawProgram = programBesideScore(state.scoreFolder, "DRAW4.EXE", "DRAW.EXE");
    state.justProgram = programBesideScore(state.scoreFolder, "JUST4.EXE", "JUST.EXE");
}

std::vector<std::string> linkLines(const SkoreState& state) {
    const SkoreSettings& s = state.settings;
    std::vector<std::string> lines{"Score Path:       " + s.scorePath, "Page Path:        " + s.pagePath,
                                   "Scorlas Path:     " + s.scorlasPath, "Draw Path:        " + state.drawProgram,
                                   "Just Path:        " + state.justProgram};
    // The sixth line appears only when a ScoreEngine path is configured.
    if (!s.scoreEngineProgramPath.empty()) lines.push_back("ScoreEngine Path: " + s.scoreEngineProgramPath);
    return lines;
}

}  // namespace kivskore
