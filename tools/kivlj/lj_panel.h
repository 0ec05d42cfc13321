// KivLJ's panel frmKivLJ, the front end of the outside LJ package: the
// selection NAMES.KIV with its tiling value, the current preference file, the
// run of LJ over the selection with its report check, Undo from LJ's backups,
// the profile KIVLJ.PRO and the menus.
#pragma once

#include "lj_calls.h"
#include "lj_files.h"

#include "common/tools/tool_panel.h"
#include "platform/forms/form_def.h"

#include <cstdint>
#include <string>

namespace kivlj {

inline constexpr int kPanelWidth = 9360;   // twips, outer
inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"
inline constexpr std::string_view kUndefinedPath = "<undefined>";

kiv::forms::FormDef kivLJForm();

class LJPanel {
public:
    LJPanel();
    void run();  // shows the panel; returns when the program ends by closing it

private:
    // Start-up and the panel (lj_panel.cpp).
    void load();
    void readINI();
    void namesRead();
    void setViewButtons();
    void askTiling();
    void setTiling();
    void openFirstFile();
    void viewIfThere(const std::string& path);
    void writeLocalProfile();
    void readLocalProfile();
    void setUndoStatus();
    void returnToCaller();
    std::string ljFolder() const;
    std::string namesPath() const;
    void runIn(const std::string& folder, const std::string& command);
    void showFirstInScore();

    // The run (lj_run.cpp).
    void runLJ();
    bool optionsFileUsable();
    bool survey(const std::string& file);
    bool IsSingleSystem(const std::string& file);
    void callForSelection();
    void callForPages();
    bool writeBatch(const std::optional<std::string>& line);
    void execute();
    void checkReport();
    void automaticRestore();
    void undo();

    // Preference files (lj_preferences.cpp).
    void selectPreference();
    void preparePreference();
    bool isValidPref(const std::string& path);

    kiv::tools::ToolPanel panel_;
    std::string ljPath_;
    std::string libPath_;
    std::string tiling_;
    std::int64_t runStart_ = 0;
    StavesKeys staves_;
};

}  // namespace kivlj
