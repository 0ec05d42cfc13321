// frmEdit, the switchboard's batch editor: the user chooses one edit on a tab,
// sets its options and presses Run; the editor applies that edit to every
// music file of the selection (NAMES.KIV), rewrites the files in place (after
// a backup generation when Backup is checked), and shows its run report
// KIVEDIT.PRN, which it deletes afterwards. Return saves the profile
// KIVEDIT.PRO and shows the launcher again.
#pragma once

#include "edits.h"
#include "own_loops.h"
#include "run_checks.h"
#include "structure_tabs.h"

#include "control/services/options/shell_values.h"
#include "control/services/panel_music_file.h"
#include "control/services/selection/panel_selection.h"

#include "common/names/names_file.h"
#include "common/score_files/font_metrics.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::editor {

struct EditorLinks {
    services::ShellValues shell;
    const settings::ProjectOptionValues& options;  // plate number, suffix, music folder
    const std::string& projectOptionsPath;         // KIVPROJ.PRO, for the Lyrics tab
    names::NamesTable& names;                      // the selection of NAMES.KIV
    const score_files::FontNameTable& fontNames;
    services::LauncherLink launcher;
    // FingerSizeRH as the project-options panel shows it (reading it loads that panel).
    std::function<std::string()> fingerSizeRH = {};
};

class EditorPanel {
public:
    explicit EditorPanel(EditorLinks links, EditsByTab edits = builtEdits());

    // The launcher's "KivEdit" shows this form, not modal; its load hides the
    // launcher, Return shows it again.
    forms::Form& form() { return form_; }
    // The finger size taken at the opening, for the finger alignment.
    float fingerSizeRH() const { return fingerSize_; }

private:
    void load();
    void reloaded(services::Reload kind);
    void run();
    void Edit();
    enum class FileRun { Processed, LeftAlone, Stopped };
    FileRun processFile(int i, std::vector<std::string>& report, const FileLoop& loop);
    // A run over the selection with its report: the header with `title`, a line
    // for each file and `summary` after the loop.
    void reportedRun(std::string_view title, const FileLoop& loop,
                     const std::function<std::vector<std::string>()>& summary);
    // A loop over the selection as loaded, without a report; the run total.
    std::int32_t ownLoop(const FileLoop& loop);
    void idleFrame();
    // While a run goes on, Select, View, Run, Return and the tabs are disabled.
    class RunGuard {
    public:
        explicit RunGuard(forms::Form& form);
        ~RunGuard();
        RunGuard(const RunGuard&) = delete;
        RunGuard& operator=(const RunGuard&) = delete;

    private:
        // Backup is read for every file of the run: it keeps its value while the run goes.
        static constexpr std::array<std::string_view, 5> kBusy{"cmdEditSelect", "cmdEditView", "cmdEditRun",
                                                               "cmdEditReturn", "chkEditBackup"};
        forms::Form& form_;
        std::array<bool, 5> before_{};
    };
    void wireOwnLoops();
    void fingerAlignment();
    void midiPreparation();
    void deleteItem();
    void projectCleanup();
    void augmentationDots();
    void leave();
    void toggleDeveloperControls();
    void fontNumber(const char* field, const char* nameField);
    void keyInstrument();
    void clefDistance();
    void viewProfile();

    EditorLinks links_;
    EditsByTab edits_;
    forms::Form form_;
    services::PanelSelection selection_;
    services::PanelMusicFile file_;
    GeneralRelations relations_;
    StructureTabs structureTabs_;  // the Barline, General, Offset and Line tabs' controls
    RunCounters counters_;
    std::string currentFile_;
    float fingerSize_ = 0;
};

}  // namespace kiv::editor
