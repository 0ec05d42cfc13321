// The project-options panel frmGlobalOptions: the switchboard's editor of
// KIVPROJ.PRO. It shows the options of the file, the paths of KIVCNTRL.INI
// that concern SCORE, WinScore, the ScoreEngine and the outside tools, opens
// SCORE's and WinScore's settings files in the editor and sets the initial
// music folder. Fields are edited through input boxes; Return writes the file
// and hands back to the launcher, Defaults deletes it and ends the program.
//
// Reading a control of the panel while it is not loaded loads it hidden and
// runs its whole load sequence (the launcher reads optKivSplitDOS, the batch
// editor txtFingerSizeRH this way); it then stays loaded until Return.
#pragma once

#include "options_form.h"
#include "shell_values.h"

#include "common/names/names_file.h"
#include "common/score_files/font_metrics.h"
#include "common/score_files/text_tables.h"
#include "common/settings/control_settings.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <string_view>

namespace kiv::services {

// The shared values that this panel sets and other panels read.
struct OptionsPanelValues {
    bool warnOnPathLength = false;      // WarnOnPathLength is a number other than 0
    std::string fontPreference;         // "PSC" or "FMT"; empty until a file or a click sets it
    std::string scoreEnginePreference;  // "3" or "4"
    std::string inputProcessorLetter;   // "D" or "W": the keyboard-input front end's DOS or Windows program
    std::string printScrPath;           // the PRINT.SCR found at load; empty when none
};

// What the panel works on: the switchboard's one set of shared values.
struct OptionsPanelLinks {
    ShellValues shell;
    const settings::ControlSettings& control;
    settings::ProjectOptionValues& options;
    OptionsPanelValues& values;
    names::NamesTable& names;                     // the selection of NAMES.KIV
    const score_files::FontNameTable& fontNames;  // loaded at start-up
    bool& open;  // the launcher's options-panel open flag: set while the panel is open, cleared by Return
    LauncherLink launcher;
    std::function<void(const std::string&)> libraryToolTip;  // SetAnlibToolTip's text after Return
};

class GlobalOptionsPanel {
public:
    explicit GlobalOptionsPanel(OptionsPanelLinks links);

    forms::Form& form() { return form_; }

    // The launcher's "Set project options" after it has saved its position and
    // hidden itself: sets the open flag, shows the panel (loading it when
    // needed) and processes window events until Return clears the flag.
    void showAndWait();
    bool isOpen() const { return links_.open; }

private:
    // Load sequence and the panel's reader of KIVPROJ.PRO.
    void load();
    void clearFields();
    void preferenceButtons();
    void winScoreButtons();
    void scoreEngine();
    void readProjectFile();
    void applyEntry(const std::string& key, const std::string& value);
    void pageNumberPlace(const std::string& value);
    void libraryPaths();
    void selection();
    void findPrintScr();
    void splitVersions();
    void inputFrame();
    void loadTextTables();
    void loadWinScoreTables();
    void showFontName();
    void outsideToolPaths();

    // View buttons, pop-up lists, the lyrics-font list, the folder, Defaults.
    void wireViews();
    void view(const std::string& path, const std::string& missingText, std::string_view list, bool winScore);
    void popUp(std::string_view list, const std::vector<std::string>& lines);
    void showFontList();
    void fontChosen();
    void pickInitialFolder();
    void folderFromSelection();
    void defaults();

    // Field editors and Return.
    void wireEditors();
    void editField(std::size_t editor);
    settings::ProjectEntries entriesShown();
    void saveAndReturn();
    void readBack(const std::string& path);

    std::string projectPath() const;
    std::string text(std::string_view control);
    void setText(std::string_view control, std::string text);
    bool on(std::string_view control);

    OptionsPanelLinks links_;
    forms::Form form_;
    score_files::ScoreTextTables scoreTables_;
    score_files::WinScoreTextTables winScoreTables_;
    std::string printInLibPath_;  // the library's PRINT.SCR, kept at load for its button
};

}  // namespace kiv::services
