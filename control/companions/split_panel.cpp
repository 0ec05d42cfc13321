/*
 * Keeps the part-extraction form and its profile file in step, and starts the outside programs
 * that do the extracting. At load the profile's lines become a SplitSettings that is written into
 * the fields; when something is to be saved, the fields are gathered into a fresh SplitSettings
 * and written back, so between the two the controls themselves hold the state. A run saves the
 * profile first, starts the batch file without arguments, and then reads the work file to set up
 * the result buttons. Changing a control from code can fire the same click handlers as the user
 * does, so the order of the steps in apply(), load() and physicalMode() matters.
 */
#include "control/companions/split_panel.h"

#include "control/companions/extraction_results.h"
#include "control/companions/instrument_analysis.h"
#include "control/companions/physical_extraction.h"
#include "control/companions/split_fields.h"
#include "control/companions/split_form.h"
#include "control/companions/work_file.h"
#include "control/services/diagnostics_box.h"

#include "common/caller_tokens.h"
#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/score_files/code_lookup.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kiv::companions {
namespace {

using forms::Event;
using platform::Icon;

using kiv::platform::inform;

// Both halves come from one clock reading, so a call around midnight cannot join one day's date to
// the next day's time.
std::string stamp() {
    platform::LocalDateTime now = platform::now();
    return dateText(now) + " " + timeText(now);
}

// The selection buttons: the selector with its prompt; View and Analyze need a selection.
services::PanelSelectionRow splitSelection() {
    return {.selectButton = "cmdSplitSelect",
            .viewButton = "cmdSplitView",
            .prompt = "Select Score music file(s)",
            .enabledBySelection = {"cmdSplitView", "cmdAnalyze"},
            .enabledByView = {"cmdSplitView", "cmdAnalyze"}};
}

// A frame's help topic.
constexpr std::pair<const char*, const char*> kFrameTopics[] = {{"panSplitInput", "KivSplit_Input"},
                                                                {"panSplitOutput", "KivSplit_Output"},
                                                                {"panSplitPassing", "KivSplit_Passing"},
                                                                {"panSplitVoicing", "KivSplit_Voicing"},
                                                                {"panSplitCueing", "KivSplit_Cueing"}};

// Check boxes and the settings they hold.
using Flag = bool SplitSettings::*;
// settings() and apply() both walk this table, so a plain check box needs only a row here to be
// saved and restored. chkSplitVoice is left out because apply() has to set it after the voice
// options.
constexpr std::pair<const char*, Flag> kChecks[] = {{"chkSplitDropInstrId", &SplitSettings::dropInstrName},
                                                    {"chkSplitConsiderBar", &SplitSettings::considerBarMarks},
                                                    {"chkSplitOverwrite", &SplitSettings::overwrite},
                                                    {"chkSplitEyecatch", &SplitSettings::eyeCatch},
                                                    {"chkSplitMultiBarLine", &SplitSettings::multipleBarLine},
                                                    {"chkSplitPassPage", &SplitSettings::passAsPage},
                                                    {"chkSplitPassUpper", &SplitSettings::passUpper},
                                                    {"chkSplitPassLower", &SplitSettings::passLower},
                                                    {"chkSplitPassMiddle", &SplitSettings::passMiddle},
                                                    {"chkSplitPassEndings", &SplitSettings::passEndings},
                                                    {"chkSplitSingle", &SplitSettings::singleVoice},
                                                    {"chkSplitNormalize", &SplitSettings::normalizeRest},
                                                    {"chkSplitCueing", &SplitSettings::cueing}};

// Fields and the settings they hold.
using Text = std::string SplitSettings::*;
// The text passes between field and setting unchanged in both directions. Checking happens
// elsewhere: in fieldClick() for what the user enters and in readSplitProfile() for what the file
// holds.
constexpr std::pair<const char*, Text> kTexts[] = {{"panSplitInstrumentId", &SplitSettings::instrumentId},
                                                   {"panSplitPart", &SplitSettings::part},
                                                   {"panSplitStavesInSystem", &SplitSettings::stavesInSystem},
                                                   {"panSplitStavesInPart", &SplitSettings::stavesInPart},
                                                   {"panSplitSkip", &SplitSettings::skip},
                                                   {"panSplitCount", &SplitSettings::count},
                                                   {"panSplitPrefix", &SplitSettings::prefix},
                                                   {"panSplitSequence", &SplitSettings::sequence},
                                                   {"panSplitSuffix", &SplitSettings::suffix},
                                                   {"panSplitPassFonts", &SplitSettings::passDeleteFont},
                                                   {"panSplitNoteSize", &SplitSettings::cueNoteSize},
                                                   {"panSplitRestSize", &SplitSettings::cueRestSize},
                                                   {"panSplitSlur", &SplitSettings::cueSlurThickness}};

// What the physical mode hides, and the left-barline controls it disables.
constexpr const char* kHiddenInPhysicalMode[] = {"Frame3",         "chkSplitDropInstrId", "chkSplitConsiderBar",
                                                 "fraSplitSkip",   "fraSplitCount",       "panSplitPassing",
                                                 "panSplitCueing", "cmdSplitDefault",     "cmdSplitRun",
                                                 "cmdSplitMUS",    "cmdSplitWholeRest"};
// The None and Line options are not listed and stay enabled; physicalMode() selects Line when it
// disables these.
constexpr const char* kDisabledInPhysicalMode[] = {"optSplitLeftBarLineAcco", "optSplitLeftBarLineBrace",
                                                   "optSplitLeftBarLineBraceLine", "optSplitLeftBarLineAccoLine",
                                                   "chkSplitMultiBarLine"};

// leave() deletes the report, and its presence in the start folder decides whether mnuReport is
// enabled.
constexpr const char* kReport = "KIVSPLIT.PRN";
// run() passes this bare name to the shell, so the start folder must be the current folder at that
// moment.
constexpr const char* kBatch = "KIVSPLIT.BAT";

}  // namespace

// The members are built in the order the class declares them: links_ takes over the argument
// first, and the form, the selection and the whole-rest panel are then built from links_, not from
// the moved-from parameter. The callbacks capture this, so the panel must stay at its address
// while they can be called, and the objects behind the references in SplitLinks must outlive it.
SplitPanel::SplitPanel(SplitLinks links)
    : links_(std::move(links)),
      form_(splitForm()),
      selection_(form_, splitSelection(), {links_.shell, links_.options, links_.names}),
      whole_(WholeLinks{
          .shell = links_.shell,
          .options = links_.options,
          .control = links_.control,
          .names = links_.names,
          .opener = {[this] { form_.hide(); }, [this] { form_.show(); }},
          .stavesInPart = [this] { return form_["panSplitStavesInPart"].text(); },
          .partFiles =
              [this] {
                  // The fields are read when the whole-rest panel asks, not when it is built, so
                  // it gets the file-name parts as they stand at that moment.
                  return PartFilePattern{form_["panSplitPrefix"].text(), form_["panSplitSequence"].text(),
                                         form_["panSplitSuffix"].text()};
              },
          .extractedDeleted =
              [this] {
                  // With the extracted files gone, neither result button has anything to work on;
                  // readResults() enables them again after another run.
                  form_["cmdSplitMUS"].setEnabled(false);
                  form_["cmdSplitWholeRest"].setEnabled(false);
              },
      }) {
    selection_.wire();
    wire();
}

void SplitPanel::wire() {
    form_.on(Event::Load, [this] { load(); });
    // leave() and defaults() unload the form from code and show the launcher themselves, so only a
    // close by the user is answered here. This way out does not go through leave(): the profile is
    // not saved and the report and work file stay.
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        if (e.unloadMode == forms::kUnloadByUser) services::call(links_.launcher.show);
    });
    form_.on(Event::DblClick,
             [this] { services::DiagnosticsBox(links_.options.musicFolder, selection_.namesFilePath()); });
    // Each handler keeps its own copy of the string_view, not of the characters, so the names
    // behind boxedFields() must live as long as the form.
    for (std::string_view field : boxedFields()) form_.on(field, Event::Click, [this, field] { fieldClick(field); });
    form_.on("optSplitInstrumentId", Event::Click, [this] { extractBy(true); });
    form_.on("optSplitPart", Event::Click, [this] { extractBy(false); });
    for (const char* voice : {"optSplitVoiceUpper", "optSplitVoiceLower"})
        form_.on(voice, Event::Click, [this] {
            showVoiceControls();
            // Choosing either voice sets the staves per part to 1, whatever the field held before.
            form_["panSplitStavesInPart"].setText("1");
        });
    form_.on("chkSplitCueing", Event::Click, [this] { showCueingControls(); });
    form_.on("chkSplitPassPage", Event::Click, [this] { showPassingControls(); });
    form_.on("chkSplitVoice", Event::Click, [this] { showVoiceControls(); });
    form_.on("cmdSplitAddCueName", Event::Click, [this] { addCueName(); });
    form_.on("lstSplitCueNames", Event::Click, [this] { cueNameClick(); });
    for (const auto& [frame, topic] : kFrameTopics)
        form_.on(frame, Event::Click, [this, topic = topic] { launch::Help(topic, links_.shell.osCode); });
    form_.on("mnuHelp", Event::Click, [this] { launch::Help("KivSplit narrative", links_.shell.osCode); });
    form_.on("cmdSplitDefault", Event::Click, [this] { defaults(); });
    // Saving first makes the viewer show the settings now in the fields, not those of the last
    // save.
    form_.on("mnuProfile", Event::Click, [this] {
        saveSplitProfile();
        if (links_.viewInViewer) links_.viewInViewer(inStart(kSplitProfile));
    });
    form_.on("mnuReport", Event::Click, [this] { services::viewFile(links_.shell, inStart(kReport)); });
    form_.on("cmdSplitExit", Event::Click, [this] { leave(); });
    form_.on("mnuExit", Event::Click, [this] { leave(); });
    form_.on("cmdAnalyze", Event::Click, [this] { analyze(); });
    form_.on("chkPhysicalExtraction", Event::Click, [this] { physicalMode(); });
    form_.on("cmdPhysExtrInit", Event::Click, [this] { initCommandFile(); });
    form_.on("cmdPhysExtrEdit", Event::Click,
             [this] { services::viewFile(links_.shell, inStart(kPhysicalCommandFile)); });
    form_.on("cmdPhysExtrRun", Event::Click, [this] { runPhysical(); });
    form_.on("cmdSplitRun", Event::Click, [this] { run(); });
    form_.on("cmdSplitMUS", Event::Click, [this] { scoreFirst(); });
    form_.on("cmdSplitWholeRest", Event::Click, [this] { pageLayout(); });
}

std::string SplitPanel::inStart(std::string_view name) const { return services::inStartFolder(links_.shell, name); }

// The path is taken from the shared options at each call, so a changed CODE9.DAT setting applies
// at the next lookup.
std::string SplitPanel::lookupCodeLine(const std::string& code) const {
    return score_files::LookupCodeLine(code, links_.options.code9Path);
}

// The profile has to be applied before the show functions run, since they go by the check boxes.
// They are called outright because a box whose value the profile did not change fires no click,
// which would leave its dependent controls as they were. If the profile cannot be made, everything
// after that step is skipped, including the loading of the selection.
void SplitPanel::load() {
    services::openPanel(form_, links_.shell, links_.launcher.hide, kSplitHeight);
    // Run needs all three files: the batch file and both programs. If KIVSPLI2.EXE alone is
    // absent, the button is disabled.
    form_["cmdSplitRun"].setEnabled(FileExists(inStart(kBatch)) && FileExists(inStart("KIVSPLI1.EXE")) &&
                                    FileExists(inStart("KIVSPLI2.EXE")));
    form_["mnuHelp"].setEnabled(FileExists(links_.helpPath));
    if (!readProfile()) return;
    form_["cmdPhysExtrEdit"].setEnabled(FileExists(inStart(kPhysicalCommandFile)));
    form_["cmdPhysExtrRun"].setEnabled(FileExists(inStart("KIVSPPHY.EXE")));
    showCueingControls();
    showPassingControls();
    showVoiceControls();
    enableReportMenu();
    selection_.load();
    // A work file still in the start folder from an earlier run brings its result buttons back.
    readResults(false);
}

// The profile applied to the fields; a missing one is made the dummy profile
// first. False when that could not be made: the opening stops there.
bool SplitPanel::readProfile() {
    const std::string path = inStart(kSplitProfile);
    // One comment line is enough, as the file only has to exist for the reading below.
    if (!platform::fileExists(path) && !platform::writeLines(path, {"* KivSplit dummy profile"})) {
        inform("Dummy file " + path + " could not be created");
        return false;
    }
    // A profile that exists but cannot be read does not stop the opening: the message is shown,
    // true is returned, and the fields keep the values they had.
    auto lines = platform::readLines(path);
    if (!lines) {
        inform("Logical error in FRMSPLIT - contact support");
        return true;
    }
    // Reading starts from the values now in the form, so a setting that the reader leaves alone
    // keeps its field's value.
    SplitSettings s = settings();
    std::vector<std::string> refused =
        readSplitProfile(*lines, s, [this](const std::string& code) { return lookupCodeLine(code); });
    // The fields are filled before the messages for refused entries appear, so one bad entry does
    // not hold back the rest.
    apply(s);
    for (const std::string& message : refused) inform(message);
    return true;
}

// The whole file is rewritten from the fields, not patched line by line. A failed write is only
// reported; nothing is returned, so the caller goes on.
void SplitPanel::saveSplitProfile() {
    const std::string path = inStart(kSplitProfile);
    if (!platform::writeLines(path, splitProfileLines(settings(), stamp())))
        inform("File " + path + " cannot be updated since it does not exist.");
}

// The counterpart of apply(): a control that is written there must be read here, or its value is
// lost at the next save.
SplitSettings SplitPanel::settings() {
    SplitSettings s;
    s.byInstrumentId = form_["optSplitInstrumentId"].value() == 1;
    for (const auto& [name, member] : kTexts) s.*member = form_[name].text();
    for (const auto& [name, member] : kChecks) s.*member = form_[name].value() == 1;
    s.leftBarLine = LeftBarLine::Unset;  // none selected yet
    for (std::size_t i = 0; i < kLeftBarLineOptions.size(); ++i)
        if (form_[kLeftBarLineOptions[i]].value() == 1) {
            // The array index is the distance from None. For example optSplitLeftBarLineAcco has
            // index 3 and gives None + 3; apply() goes back by subtracting 1, so None must have
            // the value 1 and the array must follow the enum's order.
            s.leftBarLine = static_cast<LeftBarLine>(static_cast<int>(LeftBarLine::None) + i);
            break;
        }
    s.voiceSeparation = form_["chkSplitVoice"].value() == 1;
    // Lower is the result whenever Upper is not selected, so it also stands when neither option
    // is. apply() uses it only together with voice separation.
    s.lowerVoice = form_["optSplitVoiceUpper"].value() != 1;
    for (std::size_t i = 0; i < kBeginFields.size(); ++i) {
        s.beginIndicators[i] = form_[kBeginFields[i]].text();
        // The tool tips of the begin fields are data, not just help: they are saved with the
        // profile and put back by apply().
        s.beginTips[i] = form_[kBeginFields[i]].toolTip();
    }
    forms::Control& list = form_["lstSplitCueNames"];
    for (int i = 0; i < list.listCount(); ++i) s.cueNames.push_back(list.list(i));
    return s;
}

// The settings into the fields; a changed option or check box acts as the user's click would.
void SplitPanel::apply(const SplitSettings& s) {
    form_[s.byInstrumentId ? "optSplitInstrumentId" : "optSplitPart"].setValue(1);
    for (const auto& [name, member] : kTexts) form_[name].setText(s.*member);
    // Changing chkSplitCueing or chkSplitPassPage here also runs its click handler, which shows or
    // hides the controls that depend on it.
    for (const auto& [name, member] : kChecks) form_[name].setValue(s.*member ? 1 : 0);
    // Unset has no option of its own, so the present choice is left alone and the index below is
    // not computed from it.
    if (s.leftBarLine != LeftBarLine::Unset) {
        // All six are cleared first because settings() takes the first option that is 1; an
        // earlier one left on would win over the new choice.
        for (std::string_view option : kLeftBarLineOptions) form_[option].setValue(0);
        form_[kLeftBarLineOptions[static_cast<std::size_t>(s.leftBarLine) - 1]].setValue(1);
    }
    // If this changes the option, its click handler writes 1 into panSplitStavesInPart. As the
    // texts were set above, that 1 replaces the profile's value. Without voice separation the
    // options are not touched.
    if (s.voiceSeparation) form_[s.lowerVoice ? "optSplitVoiceLower" : "optSplitVoiceUpper"].setValue(1);
    form_["chkSplitVoice"].setValue(s.voiceSeparation ? 1 : 0);
    for (std::size_t i = 0; i < kBeginFields.size(); ++i) {
        form_[kBeginFields[i]].setText(s.beginIndicators[i]);
        form_[kBeginFields[i]].setToolTip(s.beginTips[i]);
    }
    forms::Control& list = form_["lstSplitCueNames"];
    // Clearing first keeps a repeated apply() from listing the names twice.
    list.clear();
    for (const std::string& entry : s.cueNames) list.addItem(entry);
}

// Asks for a new value in an input box and lets checkField() decide what goes into the field. The
// box description is used without a null check, so the name must be one that has a description;
// wire() passes only names from boxedFields().
void SplitPanel::fieldClick(std::string_view field) {
    const FieldBox* box = fieldBox(field);
    forms::Control& f = form_[field];
    // Some fields offer a fixed text; the others offer what they hold now.
    std::string offered = box->offered ? std::string(*box->offered) : f.text();
    // Cancel becomes an empty answer, so checkField() cannot tell it from an emptied box.
    std::string answer = platform::inputBox(std::string(box->prompt), std::string(box->title), offered).value_or("");
    FieldAnswer a = checkField(field, answer, form_["optSplitInstrumentId"].value() == 1,
                               [this](const std::string& code) { return lookupCodeLine(code); });
    for (const std::string& message : a.messages) inform(message);
    // The field gets the text returned by the check, not the raw answer, and gets it even when
    // messages were shown.
    f.setText(a.text);
    if (std::find(kBeginFields.begin(), kBeginFields.end(), field) != kBeginFields.end()) f.setToolTip(a.toolTip);
    // If voice separation was on, clearing the box fires its click, and showVoiceControls() hides
    // the voice controls.
    if (a.clearVoice) form_["chkSplitVoice"].setValue(0);
}

// The present entries go to checkCueEntry() along with the answer, so the check can take them into
// account. What is added is the entry it returns, not the typed text; without one, its refusal is
// shown and the list stays as it is.
void SplitPanel::addCueName() {
    forms::Control& list = form_["lstSplitCueNames"];
    std::vector<std::string> entries;
    for (int i = 0; i < list.listCount(); ++i) entries.push_back(list.list(i));
    std::string answer = platform::inputBox("Enter instrument id, name", "KivSplit - Cue entry", "").value_or("");
    CueEntry entry = checkCueEntry(answer, entries);
    if (!entry.entry) return inform(entry.refusal);
    list.addItem(*entry.entry);
}

// A click on an entry can only delete it: an empty or all-blank answer, or Cancel, removes it,
// while any other text leaves it unchanged, even if it was edited.
void SplitPanel::cueNameClick() {
    forms::Control& list = form_["lstSplitCueNames"];
    int selected = list.listIndex();
    // The flag keeps a click raised while the box is open or the item is being removed from
    // starting a second edit. An index below 0 means that no entry is selected.
    if (editingList_ || selected < 0) return;
    editingList_ = true;
    std::string answer = platform::inputBox("Enter blank field or Cancel to delete entry", "KivSplit - Cue - CueName",
                                            list.list(selected))
                             .value_or("");
    if (trimBlanks(answer).empty()) list.removeItem(selected);
    editingList_ = false;
}

void SplitPanel::showCueingControls() {
    bool on = form_["chkSplitCueing"].value() == 1;
    for (const char* c : {"lstSplitCueNames", "cmdSplitAddCueName", "panSplitNoteSize", "panSplitRestSize",
                          "panSplitSlur", "fraSplitCueNote", "fraSplitCueRest", "fraSplitCueSlur"})
        form_[c].setVisible(on);
}

// Passing whole pages hides the upper, lower and middle choices, but their values remain and are
// still saved.
void SplitPanel::showPassingControls() {
    bool page = form_["chkSplitPassPage"].value() == 1;
    for (const char* c : {"chkSplitPassUpper", "chkSplitPassLower", "chkSplitPassMiddle"}) form_[c].setVisible(!page);
}

// Hiding does not clear anything: the begin fields keep their text and are still written to the
// profile. Field and label are paired by index, so both arrays must keep the same order.
void SplitPanel::showVoiceControls() {
    bool on = form_["chkSplitVoice"].value() == 1;
    for (const char* c : {"fraSplitWhichVoice", "chkSplitSingle", "chkSplitNormalize"}) form_[c].setVisible(on);
    for (std::size_t i = 0; i < kBeginFields.size(); ++i) {
        form_[kBeginFields[i]].setVisible(on);
        form_[kBeginLabels[i]].setVisible(on);
    }
}

void SplitPanel::enableReportMenu() { form_["mnuReport"].setEnabled(FileExists(inStart(kReport))); }

void SplitPanel::extractBy(bool instrumentId) {
    form_["panSplitInstrumentId"].setVisible(instrumentId);
    for (const char* c : {"panSplitPart", "fraSplitSkip", "fraSplitCount"}) form_[c].setVisible(!instrumentId);
}

// The normal state is restored first and the physical one laid over it only if the box is checked,
// so the result does not depend on the state before. The barline choice and the instrument-id
// option are not put back when the mode is left.
void SplitPanel::physicalMode() {
    form_["optSplitPart"].setEnabled(true);
    for (const char* c : kHiddenInPhysicalMode) form_[c].setVisible(true);
    form_["fraPhysicalExtract"].setVisible(false);
    for (const char* c : kDisabledInPhysicalMode) form_[c].setEnabled(true);
    if (form_["chkPhysicalExtraction"].value() != 1) return;
    form_["optSplitInstrumentId"].setValue(1);
    // If the instrument-id option was already selected, setting it fires no click and extractBy()
    // does not run, so the two fields are switched here as well.
    form_["panSplitInstrumentId"].setVisible(true);
    form_["optSplitPart"].setEnabled(false);
    form_["panSplitPart"].setVisible(false);
    for (const char* c : kHiddenInPhysicalMode) form_[c].setVisible(false);
    form_["fraPhysicalExtract"].setVisible(true);
    for (const char* c : kDisabledInPhysicalMode) form_[c].setEnabled(false);
    form_["optSplitLeftBarLineLine"].setValue(1);
}

// Writes a command file for the selected files and opens it for the user. The selection is read
// again first, so the file list is current; with no files, or when the template is refused,
// nothing is written.
void SplitPanel::initCommandFile() {
    selection_.readNames();
    const names::NamesTable& n = links_.names;
    if (n.count == 0)
        return inform(
            "This function requires that you have selected the files on which to perform physical extraction.");
    // Only the first count entries of the table belong to the selection.
    std::vector<std::string> names(n.names.begin(), n.names.begin() + n.count);
    CommandTemplate t =
        physicalCommandTemplate(names, form_["panSplitInstrumentId"].text(), form_["panSplitStavesInPart"].text());
    if (t.refusal) return inform(*t.refusal);
    const std::string path = inStart(kPhysicalCommandFile);
    if (!platform::writeLines(path, t.lines)) return inform("Cannot create command file.");
    bool exists = FileExists(path);
    form_["cmdPhysExtrEdit"].setEnabled(exists);
    form_["cmdPhysExtrRun"].setEnabled(exists);
    services::viewFile(links_.shell, path);
}

// The physical extraction reads the command file and the profile of its
// current folder, which is the start folder, where the panel keeps both.
void SplitPanel::runPhysical() {
    platform::setCurrentFolder(links_.shell.startFolder);
    launch::ShellAndWait("KIVSPPHY.EXE " + std::string(tokens::kPartExtractionCaller), links_.shell.osCode);
}

// Unlike initCommandFile(), this goes on with an empty selection and passes an empty list to the
// analysis.
void SplitPanel::analyze() {
    selection_.readNames();
    const names::NamesTable& n = links_.names;
    std::vector<std::string> names(n.names.begin(), n.names.begin() + n.count);
    const std::string path = inStart("KIVWORK.PRN");
    if (!platform::writeLines(path, analyzeInstruments(names, stamp()))) {
        platform::fatal("Failed to open " + path + " for output");
    }
    services::viewFile(links_.shell, path);
    // The listing is temporary. Deleting it here relies on viewFile() being finished with the file
    // when it returns.
    platform::removeFile(path);
}

// Both files are checked before anything is written, so a refused run leaves the profile
// untouched. The profile is saved before the batch file starts, as no settings are passed on the
// command line.
void SplitPanel::run() {
    if (!FileExists(inStart(kSplitProfile)))
        return inform("Parameter file KIVSPLIT.PRO not found in " + links_.shell.startFolder);
    if (!FileExists(inStart(kBatch))) return inform("Batch file KIVSPLIT.BAT not found in " + links_.shell.startFolder);
    forms::BusyPointer busy;
    saveSplitProfile();
    platform::setCurrentFolder(links_.shell.startFolder);
    launch::ShellAndWait(kBatch, links_.shell.osCode);
    platform::setCurrentFolder(links_.shell.startFolder);
    // The busy pointer ends before the report is opened, not when the function returns.
    busy.done();
    if (FileExists(inStart(kReport))) services::viewFile(links_.shell, inStart(kReport));
    enableReportMenu();
    // readResults() only enables the buttons and returns early when there is nothing usable, so
    // they must be off beforehand or they would still offer the previous run's files.
    form_["cmdSplitMUS"].setEnabled(false);
    form_["cmdSplitWholeRest"].setEnabled(false);
    readResults(true);
}

// The result buttons from the work file: both enabled, with the first and last
// part file, only when every listed file exists.
void SplitPanel::readResults(bool) {
    auto records = readWorkFile(inStart(kWorkFile));
    if (!records) return;
    auto results = splitResults(*records, [](const std::string& path) { return FileExists(path); });
    if (!results) return;
    const std::string first = withoutPath(results->firstPath), last = withoutPath(results->lastPath);
    form_["cmdSplitMUS"].setToolTip("Full path of first file extracted is " + results->firstPath);
    form_["cmdSplitMUS"].setCaption("Score " + first);
    // The last name is added only when it differs. With P1 and P3 as first and last the tip ends
    // in "P1 - P3"; with a single part file it ends in "P1".
    std::string tip = "Whole rest reduction " + first;
    if (last != first) tip += " - " + last;
    form_["cmdSplitWholeRest"].setToolTip(tip);
    form_["cmdSplitMUS"].setEnabled(true);
    form_["cmdSplitWholeRest"].setEnabled(true);
}

// The work file is read again at each click instead of keeping the path from readResults(), and
// the first record supplies the file to score.
void SplitPanel::scoreFirst() {
    if (links_.names.count == 0) return;
    auto records = readWorkFile(inStart(kWorkFile));
    if (!records) return;
    std::string path = records->empty() ? std::string() : records->front().path;
    // The path becomes part of a command line, so one that does not fit there is refused before
    // the program is started.
    if (!fitsCommandText(path)) return refusePathInCommand(path);
    launch::ShellAndWait("KIVSCORE.EXE " + ShortPath(path) + ",,", links_.shell.osCode);
}

void SplitPanel::pageLayout() {
    forms::showPointer(forms::kPointerHourglass);
    // Pending events are handled here so that the hourglass can appear before the saving and the
    // opening of the next form.
    forms::doEvents();
    saveSplitProfile();
    whole_.form().show();
}

// The question is asked only when a profile exists, and any answer but Yes leaves everything as it
// was. If the write fails, the form stays open.
void SplitPanel::defaults() {
    const std::string path = inStart(kSplitProfile);
    if (platform::fileExists(path) &&
        platform::msgBox("Are you sure to overwrite the existing KivSplit Profile?", Icon::Exclamation,
                         platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    if (!platform::writeLines(path, defaultSplitProfile())) return inform("File " + path + " could not be created");
    // The profile is not saved on this way out, because the old field values would overwrite the
    // defaults just written. The next load reads them into the form.
    form_.unload();
    services::call(links_.launcher.show);
}

// Removing the report and the work file means that the next opening finds no results of this
// session. The profile must be saved before the unload, because settings() reads it from the
// form's controls.
void SplitPanel::leave() {
    platform::removeFile(inStart(kReport));
    platform::removeFile(inStart(kWorkFile));
    saveSplitProfile();
    form_.unload();
    services::call(links_.launcher.show);
}

}  // namespace kiv::companions
