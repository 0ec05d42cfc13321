/*
 * Ties the controls of one form to the work on a single SkoreState and keeps captions, hint lists
 * and enabled states in step with it. The constructor only registers handlers; startUp fills the
 * state when the form loads and again after a new selection. Handlers that change the selection
 * end in SetScoreButtons, which reloads the names and derives the button states from them and from
 * the programs on disk. The search and the group print hold a ControlsLocked guard, because
 * doEvents lets clicks in while they are still at work.
 */
#include "skore_panel.h"

#include "batch_print.h"
#include "file_data.h"
#include "kivskore_rows.h"
#include "page_run.h"
#include "score_runs.h"
#include "selection_edits.h"
#include "skore_form.h"
#include "skore_settings.h"

#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/placement/panel_placement.h"
#include "common/placement/win_ini_keys.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/controls_locked.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kivskore {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;

namespace {

using kiv::kCrLf;
constexpr kiv::launch::HelpOptions kSkoreHelp{.onlyOnXP = false, .exec = kExecCmd};

// What the user can start or change on the panel: it rests while a search or a
// group print looks at the user's input (the search's own Cancel stays).
const std::vector<std::string_view>& panelActions() {
    // Controls are matched by name, so a new button that starts work or changes the selection has
    // to be added here to rest with the others. lblWait is not in the list, so its click still
    // gets through while step holds the lock.
    static const std::vector<std::string_view> actions{"cmdScoreSelect",
                                                       "cmdScoreView",
                                                       "cmdScorePop",
                                                       "cmdPush",
                                                       "cmdMinus",
                                                       "cmdPlus",
                                                       "cmdScoreScore",
                                                       "cmdScoreFilename",
                                                       "cmdScoreIndividual",
                                                       "cmdScoreAfterPage",
                                                       "cmdScorePage",
                                                       "cmdDraw",
                                                       "cmdJust",
                                                       "cmdScorePrint",
                                                       "cmdScorlasIndividual",
                                                       "chkAutomaticEPS",
                                                       "txtFilesPerPrintPage",
                                                       "cmdScoreReturn",
                                                       "mnuSelectFiles",
                                                       "mnuViewNames",
                                                       "mnuExit"};
    return actions;
}

}  // namespace

// clang-format off
SkorePanel::SkorePanel()
    : panel_(skoreForm(), kSelection,
             {.select = "cmdScoreSelect", .view = "cmdScoreView", .exit = "cmdScoreReturn",
              .selectMenu = "mnuSelectFiles", .viewMenu = "mnuViewNames"}),
      form_(panel_.form()) {
    // form_ is bound from panel_.form(), so the class has to declare panel_ first. The handlers
    // capture this, so the object must stay where it was built for as long as they can fire.
    panel_.onLoad([this] { startUp(); });
    // After a new selection the whole start-up runs again; after View names the
    // buttons and PRINT.SCR follow what was edited.
    panel_.onSelected([this] { startUp(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable&) {
        SetScoreButtons();
        setPrintPath();
    });
    selection();
    runs();
    print();
    hints();
    form_.on("mnuHow", Event::Click, [this] { kiv::launch::Help("How KIV calls SCORE", state_.osCode, kSkoreHelp); });
    form_.on("mnuScoreHelp", Event::Click, [this] { scoreHelp(); });
    form_.on(Event::DblClick, [this] { diagnostics(); });
    // Hiding the frame and clearing scoreEngineShown belong together. The choice lasts until the
    // next startUp, which shows the frame again when a ScoreEngine path is configured.
    form_.on("Label7", Event::Click, [this] {
        form_["fraScoreEngine"].setVisible(false);
        state_.scoreEngineShown = false;
    });
}

void SkorePanel::run() { panel_.run(); }

// Can run several times in one process, so it resets what an earlier run or the user left: files
// per page go back to 1 and automatic EPS to off. Later steps use the program folder, settings and
// scoreFolder set by earlier ones, so the order matters. pageResult_ is not touched and outlives a
// new selection.
void SkorePanel::startUp() {
    panel_.setTitle("KivSkore");
    form_["cmdScorlasIndividual"].setVisible(kiv::FileExists(std::string(kiv::tools::kDeveloperMarker)));
    panel_.place();
    forms::showPointer(forms::kPointerDefault);
    panel_.takeStartFolder();
    state_.programFolder = panel_.context().startFolder;
    // inProgramFolder adds its own backslash, so "C:\KIV\" is cut to "C:\KIV". A drive root such
    // as "C:\" has only three characters and stays whole, since "C:" alone means the current
    // folder of that drive.
    if (state_.programFolder.size() > 3 && state_.programFolder.ends_with('\\')) state_.programFolder.pop_back();
    state_.namesFilePath = state_.inProgramFolder(state_.namesFileName);
    state_.filesPerPrintPage = 1;
    if (!kiv::FileExists(state_.inProgramFolder("KIVNAMES.EXE")))
        platform::msgBox("Module KIVNAMES.EXE not properly installed", platform::Icon::Information);
    form_["mnuHelp"].setEnabled(kiv::FileExists(state_.inProgramFolder("KIVCNTRL.HLP")));
    // The two readers assign only the keys they find, so without this reset a key removed from a
    // file since the last run would keep its old value.
    state_.settings = {};
    readControlIni(state_);
    setPrintPath();
    readProjectOptions(state_);
    const SkoreSettings& s = state_.settings;
    form_["cmdScoreScore"].setToolTip("Current path to SCORE is " + s.scorePath);
    form_["txtScoreInitial"].setText(s.musDirectory);
    form_["txtScoreSuffix"].setText(s.preferedSuffix);
    auto& context = panel_.context();
    context.suffix = s.preferedSuffix;
    context.musicFolder = s.musDirectory;
    context.notepadPath = s.notepadPath;
    SetScoreButtons();
    // Read before the height and the EPS check box are set, as both depend on the code. With an
    // empty code the comparison with "XP" fails and the check box is disabled.
    state_.osCode = kiv::placement::getRegistry(kiv::placement::kKeyOS);
    context.osCode = state_.osCode;
    form_.setHeight(kiv::placement::heightForPlatform(kPanelHeight, state_.osCode));
    form_["chkAutomaticEPS"].setValue(0);
    // The switchboard writes the code followed by the platform's name: its first two characters count.
    form_["chkAutomaticEPS"].setEnabled(state_.osCode.substr(0, 2) == "XP");
    // Searches scoreFolder, so it has to follow readControlIni, and it precedes linkLines, which
    // lists the two paths found here.
    findScorePrograms(state_);
    form_["cmdDraw"].setEnabled(kiv::FileExists(state_.drawProgram));
    form_["lstLinks"].clear();
    for (const std::string& line : linkLines(state_)) form_["lstLinks"].addItem(line);
    state_.scoreEngineShown = !s.scoreEngineProgramPath.empty();
    if (state_.scoreEngineShown) form_["fraScoreEngine"].setVisible(true);
}

// The states depend on whether the names are valid, how many there are and which programs exist.
// With two names and SCORE present, cmdScorePop is enabled while cmdMinus and cmdPlus are not, as
// they need exactly one name.
void SkorePanel::SetScoreButtons() {
    loadNames(state_);
    const auto& names = state_.names;
    bool loaded = names.valid;
    bool score = kiv::FileExists(state_.settings.scorePath);
    form_["cmdScoreView"].setEnabled(loaded);
    form_["mnuViewNames"].setEnabled(loaded);
    form_["cmdPush"].setEnabled(loaded);
    form_["mnuScoreHelp"].setEnabled(kiv::FileExists(state_.inProgramFolder("KIVSCHLP.EXE")));
    form_["cmdScorePage"].setEnabled(kiv::FileExists(state_.settings.pagePath));
    for (const char* c : {"cmdScoreScore", "cmdScorePrint", "cmdScoreIndividual"}) form_[c].setEnabled(score);
    // Defaults for a selection without names, overwritten below when there is a first one. Without
    // them the caption and path of an earlier selection would remain.
    form_["cmdScoreFilename"].setCaption("SCORE [...]");
    form_["cmdScoreFilename"].setEnabled(score && loaded);
    form_["cmdScorePop"].setEnabled(names.count >= 2 && score);
    form_["cmdScoreFrame1"].setEnabled(false);
    form_["txtScorePath"].setText("");
    if (names.count >= 1) {
        const std::string& first = names.names[0];
        form_["cmdScoreFilename"].setCaption("SCORE " + kiv::withoutPath(first));
        form_["cmdScoreFilename"].setEnabled(score);
        form_["lstFileData"].clear();
        for (const std::string& line : getScoreData(first)) form_["lstFileData"].addItem(line);
        form_["cmdScoreFrame1"].setEnabled(true);
        form_["txtScorePath"].setText(first);
    }
    form_["txtFilesPerPrintPage"].setText(std::to_string(state_.filesPerPrintPage));
    if (auto tip = kiv::tools::namesToolTip(names, state_.namesFileName)) form_["cmdScoreView"].setToolTip(*tip);
    form_["cmdMinus"].setEnabled(names.count == 1);
    form_["cmdPlus"].setEnabled(names.count == 1);
}

// Fills the hint list with the path, a blank entry and the lines of the file. A PRINT.SCR beside
// the first selected file wins over the one in the SCORE folder: with C:\MUS\A.MUS first,
// C:\MUS\PRINT.SCR is tried before C:\SCORE\PRINT.SCR. If the chosen file does not exist, only the
// path and the blank entry are listed.
void SkorePanel::setPrintPath() {
    loadNames(state_);
    std::string path;
    if (state_.names.count >= 1) {
        std::string here = kiv::justPath(state_.names.names[0]) + "PRINT.SCR";
        if (kiv::FileExists(here)) path = here;
    }
    if (path.empty()) path = state_.scoreFolder + "PRINT.SCR";
    auto& list = form_["lstPrintScr"];
    list.clear();
    list.addItem(path);
    list.addItem("");
    if (!kiv::FileExists(path)) return;
    auto lines = platform::readLines(path);
    // fatal must not return, because the loop below dereferences lines, which holds nothing in
    // this branch.
    if (!lines) {
        platform::fatal("Failed to open PRINT.SCR. Hit OK to terminate");
    }
    for (const std::string& line : *lines) list.addItem(line);
}

void SkorePanel::selection() {
    form_.on("cmdScorePop", Event::Click, [this] {
        popName(state_);
        SetScoreButtons();
    });
    form_.on("cmdPush", Event::Click, [this] {
        loadNames(state_);
        pushName(state_);
        SetScoreButtons();
    });
    form_.on("cmdMinus", Event::Click, [this] { step(-1); });
    form_.on("cmdPlus", Event::Click, [this] { step(+1); });
    form_.on("lblWait", Event::Click, [this] { searchCancelled_ = true; });
}

void SkorePanel::step(int direction) {
    loadNames(state_);
    // Cleared first, or the click that ended an earlier search would stop this one at its first
    // poll.
    searchCancelled_ = false;
    {
        forms::ControlsLocked locked(form_, panelActions());
        // stepName polls this function, and true means the user has cancelled. The label appears
        // at the first poll; doEvents then lets a click on it arrive and set the flag, which is
        // why the flag is returned after that call.
        stepName(state_, direction, [this] {
            if (searchCancelled_) return true;
            form_["lblWait"].setVisible(true);
            forms::doEvents();
            return searchCancelled_;
        });
        // Hides the label and lets waiting events run while the lock still holds. The lock ends
        // with this block, before SetScoreButtons sets the enabled states anew.
        form_["lblWait"].setVisible(false);
        forms::doEvents();
    }
    SetScoreButtons();
}

void SkorePanel::runs() {
    // The handlers below capture view by value, because this local is gone once runs returns.
    PanelView view{[this] { form_.hide(); }, [this] { form_.show(); }};
    form_.on("cmdScoreScore", Event::Click, [this] { runScore(state_, ""); });
    form_.on("cmdScoreFilename", Event::Click, [this] {
        loadNames(state_);
        if (state_.names.count < 1) return;
        // A copy, so the list below shows the same file even if state_.names changes during the
        // run. The data is read again afterwards because SCORE may have rewritten the file.
        std::string first = state_.names.names[0];
        runScore(state_, first);
        form_["lstFileData"].clear();
        for (const std::string& line : getScoreData(first)) form_["lstFileData"].addItem(line);
    });
    form_.on("cmdScoreIndividual", Event::Click, [this, view] { scoreOnChosenFile(state_, view); });
    form_.on("cmdScoreIndividual", Event::OLEDragDrop,
             [this, view](forms::EventArgs& e) { scoreOnDroppedFile(state_, e.files, view); });
    form_.on("cmdScoreAfterPage", Event::Click, [this] { runScore(state_, pageResult_, true); });
    form_.on("cmdDraw", Event::Click, [this] { runScoreProgram(state_.drawProgram); });
    form_.on("cmdJust", Event::Click, [this] { runScoreProgram(state_.justProgram); });
    form_.on("cmdScorePage", Event::Click, [this] { page(); });
}

void SkorePanel::page() {
    loadNames(state_);
    std::string result = runPageOnInitialFolder(state_, form_["txtScoreInitial"].text());
    // An empty result leaves pageResult_ and its button as an earlier PAGE run set them.
    if (result.empty()) return;
    pageResult_ = result;
    auto& button = form_["cmdScoreAfterPage"];
    button.setCaption("SCORE " + kiv::withoutPath(result));
    button.setToolTip("Full name of this PAGE result file is " + result);
    button.setEnabled(kiv::FileExists(state_.settings.scorePath));
}

void SkorePanel::print() {
    form_.on("cmdScorePrint", Event::Click, [this] {
        // Through the hooks groupPrint can ask for the check box and let events run without
        // knowing the form. The lock lasts until the handler returns.
        PrintHooks hooks{[this] { return form_["chkAutomaticEPS"].value() == 1; }, [] { forms::doEvents(); }};
        forms::ControlsLocked locked(form_, panelActions());
        groupPrint(state_, hooks);
    });
    form_.on("cmdScorlasIndividual", Event::Click, [this] { individualPrint(state_); });
    form_.on("txtFilesPerPrintPage", Event::Click, [this] {
        askFilesPerPrintPage(state_);
        form_["txtFilesPerPrintPage"].setText(std::to_string(state_.filesPerPrintPage));
    });
}

void SkorePanel::hints() {
    // A move over the bare form hides all three lists, so a hint shown by a handler below stays
    // until the pointer gets there.
    form_.on(Event::MouseMove, [this] {
        for (const char* list : {"lstPrintScr", "lstLinks", "lstFileData"}) form_[list].setVisible(false);
    });
    form_.on("fraScorlas", Event::MouseMove, [this] { form_["lstPrintScr"].setVisible(false); });
    form_.on("Label4", Event::MouseMove, [this] {
        auto& list = form_["lstPrintScr"];
        // setPrintPath adds two entries even without a file, so this stops the hint only while the
        // list has not been filled.
        if (list.listCount() < 2) return;
        list.setLeft(form_["cmdScoreFilename"].left());
        list.setWidth(kPrintScrHintWidth);
        list.setVisible(true);
    });
    form_.on("Label5", Event::MouseMove, [this] { form_["lstLinks"].setVisible(true); });
    form_.on("cmdScoreFilename", Event::MouseMove, [this] { form_["lstFileData"].setVisible(true); });
}

void SkorePanel::scoreHelp() {
    forms::BusyPointer busy;
    form_.hide();
    kiv::launch::ShellAndWait(state_.inProgramFolder("KIVSCHLP.EXE"), state_.osCode, kShell);
    form_.show();
}

// Shows the current folder at the time of the double click, which can differ from the
// programFolder taken at start-up.
void SkorePanel::diagnostics() {
    platform::msgBox("Current directory = " + platform::currentFolder() + kCrLf + kCrLf +
                         "Compile date: " + kiv::thisProgramVersion().buildDate,
                     platform::Icon::Information);
}

// clang-format on
}  // namespace kivskore
