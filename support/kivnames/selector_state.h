// KivNames' one state object: the settings taken from its command text and
// WIN.INI at start, and the selection list that every panel fills and the
// names-file writer writes.
#pragma once

#include "common/file_paths.h"
#include "common/strings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kivnames {

inline constexpr std::string_view kProgramTitle = "KivNames";

// WIN.INI [KivNames]: "ON" or "OFF"; missing or empty counts as "OFF".
inline constexpr std::string_view kProfileSection = "KivNames";
inline constexpr std::string_view kKeyBypass = "BypassFirstPanel";
inline constexpr std::string_view kKeyTall = "SecondPanelTall";

// One chosen file: its full path in short (8.3) form, and its name as the panel listed it.
struct SelectedFile {
    std::string shortName;
    std::string fileName;
};

struct SelectorSettings {
    std::string commandText;
    std::string answerFolder;   // STARTDIR=, ending in "\"
    std::string suffix;         // SUFFIX=: at most 3 characters, no blank
    std::string musicFolder;    // MUSFOLDER=, ending in "\"; the answer folder when no folder
    std::string namesFileName;  // NAMESFILE= as given
    std::string namesFilePath;  // answer folder + names-file name
    std::string message;        // MSG=: the rest of the command text
    bool debug = false;         // DEBUG=YES anywhere
    std::string versionText;    // "v1.0.0.7"
    std::string buildDate;
    std::string osCode;   // WIN.INI [KIV] OS
    bool bypass = false;  // BypassFirstPanel is "ON"
    bool tall = false;    // SecondPanelTall is "ON"

    // The title of most of the program's boxes.
    std::string title() const { return std::string(kProgramTitle) + " " + versionText; }
};

struct Selector {
    SelectorSettings settings;
    std::vector<SelectedFile> selection;
    int workAreaHeight = 0;  // pixels, measured by the selection panel at its load
};

// A [KivNames] key: true for "ON".
bool profileSetting(std::string_view key);
void storeProfileSetting(std::string_view key, bool on);

using kiv::inFolder;
using kiv::kCrLf;

// Appends a file of the listed folder to the selection, by its short path.
void addFile(Selector& selector, std::string_view fullPath, std::string_view listedName);

// Ends a completed selection: the answer folder becomes current, the names file
// is written, the panel goes (`unloadPanel`, when given), the normal pointer
// comes back and the program ends.
[[noreturn]] void finishSelection(Selector& selector, const std::function<void()>& unloadPanel = {});

}  // namespace kivnames
